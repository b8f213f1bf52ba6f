// CommandLine: what the program does with its arguments before any window
// exists (the usage, the version, a refusal, the folder commands), and the
// folder or file it then starts in. Nothing of it reaches the settings file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/startup/command_line.h"

// The usage that --help prints.
extern const char* const kUsage;

// Reads the arguments (argv's bytes, without the program's name). When the
// program is to end at once, returns its status, with what it prints on
// standard output in out (--help, --version, and what --duplicates and
// --check find) or the one line for standard error in err; no window
// system is needed for that. Otherwise returns nothing, with place set when
// a folder or file was given.
std::optional<int> ReadCommandLine(const std::vector<std::string>& arguments,
                                   std::optional<pixmoor::StartPlace>& place, std::string& out,
                                   std::string& err);

// Starts the main window at place (before the message loop first shows it).
void StartAt(const pixmoor::StartPlace& place);
