// The check of a folder's glyphs: for each file, what a button would show
// wrong, or what will bite the set elsewhere, each as one line in plain
// words. The rules, in the order a file's findings are told:
// - it does not load: the loader's message;
// - it holds no pixels; or the image count gives it no image: "Auto" for a
//   bitmap narrower than high (its cell keeps the count it had), a count
//   of images wider than the bitmap; or "Auto" asks for more than 4 images,
//   and a cell cuts it into 4 wider ones;
// - columns at the right that no image shows (the width is not a whole
//   number of images);
// - an image larger than the cell's 32 x 32 inner area, which cuts it off;
// - an image size other than the one most glyphs of the folder have, when
//   at least half of those with an image have it and no other size as
//   many;
// - a name equal to another's but for the letter case of A-Z, which a
//   case-blind file system takes for one name;
// - a name that is not valid UTF-8.
// Plain values in and out; checkFolder reads the files as a page does.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/glyph_scan.h"
#include "core/images/image_count.h"

namespace pixmoor {

// What the check needs of one file.
struct GlyphFileFacts {
    bool loads = false;
    std::string problem;  // the loader's message when it does not load
    int width = 0;
    int height = 0;
};

// One thing found: the entry (from 0, in catalogue order) and what, in
// words that follow the file's name and a colon.
struct CheckFinding {
    std::size_t entry = 0;
    std::string what;

    friend bool operator==(const CheckFinding&, const CheckFinding&) = default;
};

// The largest image a cell shows whole: its inner area.
inline constexpr int kCellInnerSide = 32;

// The findings for the catalogue's entries, whose facts are facts[k] for
// entry k, cut into images by `choice`: in catalogue order, a file's own in
// the order of the rules.
std::vector<CheckFinding> checkGlyphs(const Catalogue& names, const std::vector<GlyphFileFacts>& facts,
                                      ImageChoice choice);

// checkGlyphs over the files of folder + their names on disk. keepGoing
// is asked before each file with the number done; nothing when it stopped.
std::optional<std::vector<CheckFinding>> checkFolder(const std::string& folder, const Catalogue& names,
                                                     ImageChoice choice, const KeepGoing& keepGoing = {});

}  // namespace pixmoor
