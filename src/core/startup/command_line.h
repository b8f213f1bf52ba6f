// The program's command line: `pixmoor [OPTION]... [FOLDER | FILE]`. What
// the arguments ask for, read from their bytes, and the folder and file a
// path names. A folder or file given is for one run only; none of it is
// kept anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor {

enum class CommandLineAction {
    Run,      // start, in the folder or file given if there is one
    Help,     // print the usage and end
    Version,  // print the version and end
    Refuse,   // print the problem and end with status 2
};

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::Run;
    // The folder or file given, exactly as given.
    std::optional<std::string> path;
    // For Refuse: what is wrong, one line without the program's name; the
    // arguments in it escaped as escapedText (core/text/display_text.h) shows
    // bytes, so that no argument can break the line or fake another.
    std::string problem;
};

// Reads the arguments (without the program's name) from left to right:
// -h or --help asks for the usage and --version for the version, whatever
// follows; any other argument beginning with '-' (but "-" itself) is an
// unknown option; "--" ends the options, everything after it being a path;
// one path may be given.
CommandLineRequest parseCommandLine(const std::vector<std::string>& arguments);

// Where the program starts: a folder ending in '/', as CurrentDir holds
// folders, and the name of a file in it (empty when a folder was given).
struct StartPlace {
    std::string folder;
    std::string file;

    friend bool operator==(const StartPlace&, const StartPlace&) = default;
};

// path made absolute: a relative one is joined to workingFolder (an absolute
// folder), its "." and empty parts left out; ".." is kept, since what it
// leads back to depends on the links on the way. An absolute path stays as
// written.
std::string absolutePath(std::string_view path, std::string_view workingFolder);

// The start place of an absolute path that names a folder (folder true) or a
// file: a folder with its trailing separators made one, or the file's folder
// up to its last separator and the name after it.
StartPlace startPlaceOf(std::string_view absolute, bool folder);

// The start place of a path as given on the command line, looked up on disk
// (links followed): a folder, or any other thing that exists, taken as a
// file. Nothing when it cannot be found, with the reason in problem (one
// line naming the path, escaped as in CommandLineRequest::problem).
std::optional<StartPlace> findStartPlace(const std::string& path, std::string& problem);

}  // namespace pixmoor
