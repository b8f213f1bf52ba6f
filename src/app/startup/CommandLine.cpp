// CommandLine: the arguments, read before any window exists, and the start
// place they give the main window.
#include "app/startup/CommandLine.h"

#include "app/export/ExportCommandLine.h"
#include "app/main_window/Unit1.h"
#include "core/startup/folder_commands.h"

// Only part of what --help prints: ReadCommandLine appends kExportUsage directly, so this text has
// to end with a line end. Options and statuses are spelled out by hand here, so a change to the
// parsing or to a returned status needs the same change in this text.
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
    "Looking over a folder with no window, each printing what it finds:\n"
    "  pixmoor --duplicates [--near N] [--images auto|1|2|4] FOLDER\n"
    "                 the glyphs a button shows alike in every look, one file\n"
    "                 name a line, a blank line between groups\n"
    "  pixmoor --check [--images auto|1|2|4] FOLDER\n"
    "                 NAME: what, for each thing a button shows wrong or a\n"
    "                 file name that clashes; status 1 when something is found\n"
    "  --near N       with --duplicates: also glyphs of one image count and\n"
    "                 size whose up looks differ in at most N pixels\n"
    "  --images auto|1|2|4\n"
    "                 the image count, as \"# Glyphs\" chooses it (auto)\n"
    "\n"
    "Without a folder or file, Pixmoor starts in the folder it showed last.\n"
    "A folder or file given here is for this run only: the settings file\n"
    "does not keep it.\n"
    "\n"
    "Exit status: 0 when all went well, 1 when no window can be opened,\n"
    "2 for an unknown option or a path that cannot be opened.\n";

namespace {

// --duplicates and --check: run here and now, with no window.
std::optional<int> RunFolderCommand(const std::vector<std::string>& arguments, std::string& out, std::string& err)
{
    const std::optional<pixmoor::FolderCommandLine> command = pixmoor::parseFolderCommand(arguments);
    // An empty result means that the arguments are no folder command, and ReadCommandLine goes on
    // to parse them as an ordinary start.
    if (!command)
        return std::nullopt;
    std::string problem = command->problem;
    // Status 2 stands when the command was recognised but holds no request to run; the parser's
    // problem is then the line reported.
    int status = 2;
    if (command->request)
        status = pixmoor::runFolderCommand(*command->request, out, problem);
    // With no problem err stays as the caller passed it, so main prints nothing on standard error.
    if (!problem.empty())
        err = "Pixmoor: " + problem + "\n";
    return status;
}

}  // namespace

std::optional<int> ReadCommandLine(const std::vector<std::string>& arguments,
                                   std::optional<pixmoor::StartPlace>& place, std::string& out,
                                   std::string& err)
{
    // This tests whether a status is present, not its value: a folder command that ends with 0
    // also returns here, before parseCommandLine sees the arguments.
    if (const std::optional<int> status = RunFolderCommand(arguments, out, err))
        return status;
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
    // The one action that leaves the switch; the others return a status and end the program.
    case pixmoor::CommandLineAction::Run:
        break;
    }
    // Without a path, place keeps the caller's value; main passes it empty and then skips StartAt.
    if (request.path) {
        std::string problem;
        // The path is resolved before main creates the QApplication, so a bad one ends with status
        // 2 even where no display can be reached.
        place = pixmoor::findStartPlace(*request.path, problem);
        if (!place) {
            err = "Pixmoor: " + problem + "\n";
            return 2;
        }
    }
    return std::nullopt;
}

// Uses maindlg unchecked, so StartUp must have created the main window first; main calls this
// between StartUp and Run.
void StartAt(const pixmoor::StartPlace& place)
{
    maindlg->StartIn(place.folder, place.file);
}
