// Looking through a folder's catalogue for the glyphs that appear in a
// picture: each file read and decoded as a page loads it, and looked for as
// picture_search.h says; the glyphs found ordered best first. A file that
// cannot be read or decoded is passed over: a search is no place to report
// a folder's broken files.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/picture_search.h"

namespace pixmoor {

// The image count a glyph of this width and height is cut into; below 1
// counts as 1 (a cell that never had another count), above 4 as 4.
using ImageCountRule = std::function<int(int width, int height)>;

// Called before each file with the number of files done so far.
using SearchProgress = std::function<void(std::size_t done)>;

// A glyph of the catalogue (its entry, counted from 0) and its best match.
struct GlyphMatch {
    std::size_t entry = 0;
    PictureMatch match;

    friend bool operator==(const GlyphMatch&, const GlyphMatch&) = default;
};

// How a search of the folder ended.
enum class FolderSearchEnd {
    Finished,
    Stopped,     // asked to stop
    TooMuchWork  // out of steps: the picture is too large and plain for the folder
};

struct FolderSearch {
    FolderSearchEnd end = FolderSearchEnd::Finished;
    std::vector<GlyphMatch> matches;  // best first; the search's whole answer only when it finished
};

// The entries of names whose glyph, loaded from folder + its name on disk,
// appears in picture, best first (orderMatches), within what work allows.
FolderSearch findGlyphsInPicture(const std::string& folder, const Catalogue& names, const PictureIndex& picture,
                                 const ImageCountRule& imageCount, SearchWork& work,
                                 const SearchProgress& progress = {});

// Orders matches best first: by betterMatch at the picture's pixel size,
// and matches as good in catalogue order.
void orderMatches(std::vector<GlyphMatch>& matches, int pixelSize);

}  // namespace pixmoor
