// Looking through a folder's catalogue for the glyphs that appear in a
// picture: each file read and decoded as a page loads it, and looked for as
// picture_search.h says. A file that cannot be read or decoded is passed
// over: a search is no place to report a folder's broken files.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/picture_search.h"

namespace pixmoor {

// The image count a glyph of this width and height is cut into; below 1
// counts as 1 (a cell that never had another count), above 4 as 4.
using ImageCountRule = std::function<int(int width, int height)>;

// Asked before each file with the number of files done so far; false stops
// the search.
using KeepSearching = std::function<bool(std::size_t done)>;

// The entries of names (counted from 0, in catalogue order) whose glyph,
// loaded from folder + its name on disk, appears in picture. Nothing when
// keepSearching stopped the search.
std::optional<std::vector<std::size_t>> findGlyphsInPicture(const std::string& folder, const Catalogue& names,
                                                            const PictureIndex& picture,
                                                            const ImageCountRule& imageCount,
                                                            const KeepSearching& keepSearching = {});

}  // namespace pixmoor
