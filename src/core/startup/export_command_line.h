// The export's command line: `pixmoor --export DIR [--scale S]... [--smooth]
// [--images auto|1|2|4] [--sheet NAME] [--overwrite] FOLDER|FILE...`, read
// from the arguments' bytes. It asks for no window: the glyphs go straight
// to files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/images/glyph_export_run.h"

namespace pixmoor {

// Whether the arguments (without the program's name) ask for an export: an
// option --export (or --export=DIR) stands before any "--".
bool isExportCommandLine(const std::vector<std::string>& arguments);

enum class ExportCommandAction { Export, Help, Version, Refuse };

struct ExportCommand {
    ExportCommandAction action = ExportCommandAction::Export;
    std::string folder;  // DIR, as given
    ExportChoices choices;
    // The image count of every glyph; nothing for "auto" (its width divided
    // by its height, as the grid's Auto).
    std::optional<int> images;
    bool overwrite = false;
    std::vector<std::string> paths;  // FOLDER and FILE arguments, as given
    std::string problem;             // for Refuse: one line without the program's name
};

// Options and paths in any order; an option's value follows it (--scale 2)
// or its '=' (--scale=2), and may begin with '-'. --scale may be given
// several times, 1 when it is not given. -h or --help and --version win
// over everything else, as on the program's own command line; "--" ends
// the options.
ExportCommand parseExportCommandLine(const std::vector<std::string>& arguments);

}  // namespace pixmoor
