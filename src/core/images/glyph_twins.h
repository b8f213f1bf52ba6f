// Which glyph files a button shows alike. Twins: every look a cell draws of
// them (up, pressed, selected, disabled) is the same pixel for pixel, the
// same pixels drawn in the same colours and the same pixels left undrawn,
// whatever the button colours are; so the key colour's value, the bit depth,
// the palette, RLE and the row order make no difference, and a different
// image count does. Near twins: the same image count and image size, and at
// most a given number of pixels of the up looks differ; twins are near
// twins too, whatever their sizes.
//
// What is kept of a glyph is small, so a folder of 10,000 is never held
// decoded: a twin's key is a 128-bit digest of its four looks; a near
// twin's up look is the part of its cell the look paints, at most a cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/bitmap.h"
#include "core/images/glyph_scan.h"
#include "core/images/image_count.h"

namespace pixmoor {

// The side of the grid's cells, which the looks are drawn in.
inline constexpr int kTwinCellSide = 34;

// The four looks of a glyph cut into imageCount images. Two glyphs are
// twins when their keys are equal (two glyphs that are not have equal
// digests by chance once in some 2^64 pairs). The button colours count as
// three colours of their own: a look that draws them matches only a look
// that draws them at the same places, never one that happens to draw those
// colours' values.
struct LooksKey {
    int imageCount = 0;
    std::array<std::uint64_t, 2> digest{};

    friend bool operator==(const LooksKey&, const LooksKey&) = default;
    friend auto operator<=>(const LooksKey&, const LooksKey&) = default;
};

// The key of `glyph` cut into imageCount (1 to 4) images, each look read
// from the bitmap as a cell places and draws it. Throws
// std::invalid_argument for an image count outside 1 to 4.
LooksKey looksKey(const Bitmap& glyph, int imageCount);
// The same key made from the cells drawButtonCell draws: what looksKey is
// held to. Nothing for a glyph that holds every one of the 2^24 colours
// (4096 x 4096 pixels, all different), which leaves none to draw the button
// colours in.
std::optional<LooksKey> looksKeyAsDrawn(const Bitmap& glyph, int imageCount);

// The up look as a cell draws it, for near twins: the image count and the
// image's size, and the smallest part of the cell that holds every pixel
// the look paints, in CellPicture's pixel layout (0 where nothing is drawn).
struct UpLook {
    int imageCount = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint64_t digest = 0;  // of the painted part and its place

    // The pixel at (x, y) of the cell.
    std::uint32_t at(int x, int y) const
    {
        if (x < left || y < top || x >= left + width || y >= top + height)
            return 0;
        return pixels[std::size_t(y - top) * std::size_t(width) + std::size_t(x - left)];
    }
};

UpLook upLook(const Bitmap& glyph, int imageCount);

// The pixels of the cell at which two up looks differ (one paints it and
// the other not, or both in other colours); counting stops above `limit`.
int differingPixels(const UpLook& a, const UpLook& b, int limit);

// Groups of catalogue entries (counted from 0), each in catalogue order,
// the groups in the catalogue order of their first entries.
using GlyphGroups = std::vector<std::vector<std::size_t>>;

// The entries whose keys are equal, entry by entry; those without a key (a
// file that did not load) and those without a twin are in no group.
GlyphGroups groupTwins(const std::vector<std::optional<LooksKey>>& keys);

// The entries linked by near twins: each of a group is within `most`
// differing pixels of another of it, at the same image count and image
// size, or is its twin by keys (when given, one for each look), which
// holds also where their images' sizes differ. Nothing when
// keepGoing, asked now and then with done, stopped it.
std::optional<GlyphGroups> groupNearTwins(const std::vector<std::optional<UpLook>>& looks, int most,
                                          const KeepGoing& keepGoing = {}, std::size_t done = 0,
                                          const std::vector<std::optional<LooksKey>>& keys = {});

// The twins, or with nearPixels the near twins and the twins, of the catalogue's glyphs
// loaded from folder + their names on disk, each cut as a cell that never
// had another count cuts it under `choice`. A file that does not load has
// no twin. keepGoing is asked before each file with the number done,
// and with their number while near twins are paired; nothing when it
// stopped the search.
std::optional<GlyphGroups> findTwins(const std::string& folder, const Catalogue& names, ImageChoice choice,
                                     std::optional<int> nearPixels, const KeepGoing& keepGoing = {});

}  // namespace pixmoor
