// ExportCommandLine: the export's command line, on the core's export run.
#include "app/export/ExportCommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "app/startup/CommandLine.h"
#include "core/files/catalogue.h"
#include "core/startup/export_command_line.h"
#include "core/text/display_text.h"
#include "core/text/errors.h"

// Turns the arguments of an export into a GlyphExportRun and its outcome into an exit status.
// RunExportCommandLine parses the arguments, answers help, version and refusals at once, makes the
// target folder and has glyphsOf spread the given paths into single glyphs. The run is then
// planned, checked for files in the way and written, in that order, so a refusal over existing
// files comes before writing starts. Problems from gathering and from the run add up in one count,
// which decides between status 0 and 1.
const char* const kExportUsage =
    "\n"
    "Export: pixmoor --export DIR [OPTION]... FOLDER|FILE...\n"
    "Write the glyphs of the folders (in the grid's order) and files given into\n"
    "the folder DIR (made when missing) as PNG files with real transparency:\n"
    "NAME.png (the up look), NAME-disabled.png, NAME-pressed.png (3 or 4\n"
    "images) and NAME-selected.png (4 images), drawn as a cell draws them with\n"
    "the classic button colours.\n"
    "\n"
    "  --export DIR        the folder to write to\n"
    "  --scale S           also or instead at scale S (0.25 to 16, e.g. 1.5),\n"
    "                      named NAME@Sx.png; may be given several times\n"
    "                      (default: 1)\n"
    "  --smooth            scale smoothly instead of pixel for pixel\n"
    "  --images N          cut each glyph into N images: auto (the default:\n"
    "                      width divided by height), 1, 2 or 4\n"
    "  --sheet NAME        one sprite sheet a look and scale instead of files:\n"
    "                      NAME.png, NAME-disabled@2x.png, ... each with its\n"
    "                      JSON index (NAME.json, ...)\n"
    "  --overwrite         replace files that are there already\n"
    "\n"
    "Export status: 0 when every glyph was exported, 1 when a glyph could not\n"
    "be (each is named on the standard error), 2 when nothing was written: a\n"
    "bad option, DIR cannot be made, or files are there already without\n"
    "--overwrite.\n";

namespace {

// At most this many of the files already there are named.
constexpr std::size_t kNamedExisting = 5;

// Lists the glyphs in the order of the arguments, each as a folder part and a name that join
// directly into its path: a/x.bmp becomes a/ and x.bmp, a plain x.bmp gets an empty folder part.
// Duplicates are kept, so a path given twice yields its glyphs twice. Adds to problems without
// resetting it.
std::vector<pixmoor::ExportGlyph> glyphsOf(const std::vector<std::string>& paths, std::ostream& err,
                                           std::size_t& problems)
{
    std::vector<pixmoor::ExportGlyph> glyphs;
    for (const std::string& path : paths) {
        struct stat facts {};
        // stat follows symbolic links, so a link to a folder counts as a folder. An empty path
        // fails here, so back() is not reached with an empty string.
        if (::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode)) {
            const std::string folder = path.back() == '/' ? path : path + "/";
            const pixmoor::Catalogue names = pixmoor::readCatalogue(folder);
            for (std::size_t i = 0; i < names.size(); ++i)
                glyphs.push_back({folder, std::string(names.diskName(i))});
            continue;
        }
        // Anything else is taken as a file; one that is not there is told
        // when it is read, as every file that does not load.
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            glyphs.push_back({std::string(), path});
        else if (slash + 1 == path.size()) {
            // A path such as icons/ that is no folder would leave an empty file name, so it is
            // counted and told here, and the remaining paths still go on.
            ++problems;
            err << "Pixmoor: " << pixmoor::escapedText(path) << ": " << std::strerror(errno) << "\n";
        } else
            glyphs.push_back({path.substr(0, slash + 1), path.substr(slash + 1)});
    }
    return glyphs;
}

}  // namespace

// Help and version texts go to out, refusals and problems to err. An Error thrown by the run
// becomes status 2; other exceptions pass on to the caller.
int RunExportCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const pixmoor::ExportCommand command = pixmoor::parseExportCommandLine(arguments);
    switch (command.action) {
    case pixmoor::ExportCommandAction::Help:
        out << kUsage << kExportUsage;
        return 0;
    case pixmoor::ExportCommandAction::Version:
        out << "Pixmoor " << PIXMOOR_VERSION << "\n";
        return 0;
    case pixmoor::ExportCommandAction::Refuse:
        err << "Pixmoor: " << pixmoor::escapedText(command.problem) << "\n";
        return 2;
    case pixmoor::ExportCommandAction::Export:
        break;
    }
    // An empty answer means the folder is there; otherwise it is the reason.
    const std::string made = pixmoor::makeFolders(command.folder);
    if (!made.empty()) {
        err << "Pixmoor: cannot make the folder " << pixmoor::escapedText(command.folder) << ": " << made << "\n";
        return 2;
    }

    std::size_t problems = 0;
    std::vector<pixmoor::ExportGlyph> glyphs = glyphsOf(command.paths, err, problems);
    // Stays empty without --images. With it, the rule ignores width and height and gives the same
    // count for every glyph.
    pixmoor::ImageCountRule imageCount;
    if (command.images) {
        const int n = *command.images;
        imageCount = [n](int, int) { return n; };
    }
    // Each line stays one line on a terminal, whatever the names in it.
    const auto tell = [&err](const std::string& line) { err << "Pixmoor: " << pixmoor::escapedText(line) << "\n"; };
    try {
        pixmoor::GlyphExportRun run(command.folder, std::move(glyphs), command.choices, imageCount);
        run.plan({}, tell);
        const std::vector<std::string>& existing = run.existing();
        if (!existing.empty() && !command.overwrite) {
            // With 7 files in the way, the line counts 7, names the first 5 and ends in "and 2
            // more"; with 5 or fewer, all are named.
            std::string line = "nothing written: " + std::to_string(existing.size()) +
                               (existing.size() == 1 ? " file" : " files") + " of the export " +
                               (existing.size() == 1 ? "is" : "are") + " in " + command.folder + " already (";
            for (std::size_t i = 0; i < existing.size() && i < kNamedExisting; ++i)
                line += (i ? ", " : "") + existing[i];
            if (existing.size() > kNamedExisting)
                line += ", and " + std::to_string(existing.size() - kNamedExisting) + " more";
            tell(line + "); --overwrite replaces them");
            return 2;
        }
        run.write(command.overwrite, {}, tell);
        problems += run.problems();
    } catch (const pixmoor::Error& error) {
        err << "Pixmoor: " << pixmoor::escapedText(error.what()) << "\n";
        return 2;
    }
    return problems > 0 ? 1 : 0;
}
