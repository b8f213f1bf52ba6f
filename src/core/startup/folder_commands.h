// The command line's folder commands, which look over a folder with no
// window and no display, print what they find and end:
//   pixmoor --duplicates [--near N] [--images auto|1|2|4] FOLDER
//   pixmoor --check [--images auto|1|2|4] FOLDER
// Read from the arguments' bytes, run over the folder's catalogue (the
// glyphs the grid shows, in its order), and printed with each name's bytes
// as the folder holds them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/folder_check.h"
#include "core/images/glyph_twins.h"
#include "core/images/image_count.h"

namespace pixmoor {

enum class FolderCommand { Duplicates, Check };

struct FolderCommandRequest {
    FolderCommand command = FolderCommand::Duplicates;
    std::optional<int> nearPixels;  // --near: up looks that differ in at most this many pixels
    ImageChoice images = ImageChoice::Auto;
    std::string folder;  // exactly as given
};

// A folder command asked for: the request, or what is wrong with it (one
// line without the program's name).
struct FolderCommandLine {
    std::optional<FolderCommandRequest> request;
    std::string problem;
};

// Nothing when the arguments ask for no folder command: none of
// --duplicates, --check, --near and --images stands among the options, or
// -h, --help or --version does, which the program's own reading answers
// whatever else is given. Options come in any order before the folder and
// take their values as the next argument or after '='; "--" ends them.
std::optional<FolderCommandLine> parseFolderCommand(const std::vector<std::string>& arguments);

// The groups of twins, one file name a line, a blank line between groups.
std::string groupLines(const Catalogue& names, const GlyphGroups& groups);
// "NAME: what", a line a finding.
std::string findingLines(const Catalogue& names, const std::vector<CheckFinding>& findings);

// Runs the command: what it prints in out, and when the folder cannot be
// read, one line on why in problem. The exit status: 0, or for --check 1
// when something was found; 2 for a folder that cannot be read.
int runFolderCommand(const FolderCommandRequest& request, std::string& out, std::string& problem);

}  // namespace pixmoor
