// An export on disk: glyph files read as a page loads them and written into
// one folder as the PNG files glyph_export.h names, or as sprite sheets with
// their indexes. It goes in two passes, so that a run can be refused before
// it writes anything: plan() reads every glyph and works out every file the
// run will write, and tells which stand in the folder already; write()
// writes them. Each file is written under a temporary name and renamed, so
// it is there whole or not at all, also when the run is stopped or fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/glyph_export.h"
#include "core/images/glyph_finder.h"

namespace pixmoor {

// One glyph file: the folder text is joined to the name directly, as
// CurrentDir is (empty: the working folder), and the name is as the folder
// holds it.
struct ExportGlyph {
    std::string folder;
    std::string name;
};

struct ExportChoices {
    std::vector<ExportScale> scales{ExportScale{}};
    ExportScaling scaling = ExportScaling::Nearest;
    // The roles written where a strip has them.
    std::vector<ButtonLook> roles{std::begin(kExportRoles), std::end(kExportRoles)};
    // Empty: a file a role and scale for each glyph. Else the name of the
    // sheets, one a role and scale, that hold every glyph of the run.
    std::string sheet;
};

// Whether text may name a run's sheets: a file name, not empty, without
// '/' or NUL, not "." or "..".
bool validSheetName(const std::string& text);

// Asked with the work done and all the work of the pass; false stops it.
using ExportProgress = std::function<bool(std::size_t done, std::size_t total)>;
// Told one line for each glyph not exported and each file not written,
// naming it.
using ExportProblem = std::function<void(const std::string& line)>;

// The decoded glyphs a run keeps between its passes, in pixels (64 MiB);
// those beyond are read again.
inline constexpr std::size_t kKeptExportPixels = 16u * 1024 * 1024;

class GlyphExportRun {
public:
    // Into `folder`, which must exist; the glyphs in the order given, cut
    // into the images `imageCount` says.
    GlyphExportRun(std::string folder, std::vector<ExportGlyph> glyphs, ExportChoices choices,
                   ImageCountRule imageCount);
    ~GlyphExportRun();
    GlyphExportRun(const GlyphExportRun&) = delete;
    GlyphExportRun& operator=(const GlyphExportRun&) = delete;

    // Reads every glyph and works out the run's files. A glyph that does
    // not load, holds no image, is too large at a scale or whose file would
    // be another glyph's is told to problem and left out. Throws Error when
    // the folder cannot be opened. False when progress stopped it.
    bool plan(const ExportProgress& progress, const ExportProblem& problem);

    // The names of the planned files that are in the folder already.
    const std::vector<std::string>& existing() const { return existing_; }
    // How many files the plan writes (a sheet's index counts as one).
    std::size_t plannedFiles() const;

    // Writes the planned files. With replace false, a file that is in the
    // folder by the time it is written is left as it is and told to
    // problem. False when progress stopped it; the files written by then
    // stay, whole, and nothing of the file being written is left.
    bool write(bool replace, const ExportProgress& progress, const ExportProblem& problem);

    // Files written by write(), and lines told to problem by both passes.
    std::size_t written() const { return written_; }
    std::size_t problems() const { return problems_; }

private:
    struct Glyph;
    struct Sheet;
    class Output;

    const Bitmap* bitmapOf(Glyph& glyph, Bitmap& loaded, const ExportProblem& problem);
    void tell(const ExportProblem& problem, const std::string& line);
    bool writeFiles(bool replace, const ExportProgress& progress, const ExportProblem& problem);
    bool writeSheets(bool replace, const ExportProgress& progress, const ExportProblem& problem);

    std::string folder_;
    std::vector<ExportGlyph> sources_;
    ExportChoices choices_;
    ImageCountRule imageCount_;
    int dirFd_ = -1;
    std::vector<Glyph> glyphs_;
    std::vector<Sheet> sheets_;
    std::vector<std::string> existing_;
    std::size_t files_ = 0;
    std::size_t written_ = 0;
    std::size_t problems_ = 0;
};

// Makes folder and the folders above it that are missing, as mkdir -p
// does; the system's reason when one cannot be made, else empty.
std::string makeFolders(const std::string& folder);

}  // namespace pixmoor
