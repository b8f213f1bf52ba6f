// CommandLine: the arguments, read before any window exists, and the start
// place they give the main window.
#include "app/startup/CommandLine.h"

#include "app/export/ExportCommandLine.h"
#include "app/main_window/Unit1.h"

const char* const kUsage =
    "Usage: pixmoor [OPTION]... [FOLDER | FILE]\n"
    "Show the bitmap glyphs (*.bmp) of a folder 90 at a time, each drawn as a\n"
    "toolbar button draws its glyph.\n"
    "\n"
    "  FOLDER         start in this folder\n"
    "  FILE           start in the file's folder, on the page that holds it,\n"
    "                 with its glyph selected\n"
    "  -h, --help     print this help and end\n"
    "      --version  print the version and end\n"
    "  --             end of the options: what follows is a folder or file,\n"
    "                 even when it begins with '-'\n"
    "\n"
    "Without a folder or file, Pixmoor starts in the folder it showed last.\n"
    "A folder or file given here is for this run only: the settings file\n"
    "does not keep it.\n"
    "\n"
    "Exit status: 0 when all went well, 1 when no window can be opened,\n"
    "2 for an unknown option or a path that cannot be opened.\n";

std::optional<int> ReadCommandLine(const std::vector<std::string>& arguments,
                                   std::optional<pixmoor::StartPlace>& place, std::string& out,
                                   std::string& err)
{
    const pixmoor::CommandLineRequest request = pixmoor::parseCommandLine(arguments);
    switch (request.action) {
    case pixmoor::CommandLineAction::Help:
        out = std::string(kUsage) + kExportUsage;
        return 0;
    case pixmoor::CommandLineAction::Version:
        out = std::string("Pixmoor ") + PIXMOOR_VERSION + "\n";
        return 0;
    case pixmoor::CommandLineAction::Refuse:
        err = "Pixmoor: " + request.problem + "\n";
        return 2;
    case pixmoor::CommandLineAction::Run:
        break;
    }
    if (request.path) {
        std::string problem;
        place = pixmoor::findStartPlace(*request.path, problem);
        if (!place) {
            err = "Pixmoor: " + problem + "\n";
            return 2;
        }
    }
    return std::nullopt;
}

void StartAt(const pixmoor::StartPlace& place)
{
    maindlg->StartIn(place.folder, place.file);
}
