// What changed between two pictures of a glyph file: the pixels that differ
// over the area both have, counted for the whole strip and for each of its
// images, and a mask of them. Two files of other sizes compare by their
// common top-left area, and the result says so. Plain values in and out.
#pragma once

#include <string>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"

namespace pixmoor {

struct GlyphChanges {
    // The area compared: the top-left part both pictures have.
    int width = 0;
    int height = 0;
    // Whether the two pictures differ in size (then only that area counts).
    bool sizesDiffer = false;
    long long changed = 0;
    // For each image of the strip as `current` is cut (imageCount images of
    // current.width / imageCount columns), the changed pixels of the
    // compared area that fall in it; the columns no image takes are left
    // out here, counted in `changed`.
    std::vector<long long> changedPerImage;
    // width * height, row 0 at the top: true where the pixel differs.
    std::vector<bool> mask;

    bool differs(int x, int y) const { return mask[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// `current` against `earlier`; an image count outside 1 to 4 counts as 1.
GlyphChanges compareGlyphs(const Bitmap& current, const Bitmap& earlier, int imageCount);

// "3 pixels changed", "1 pixel changed", "No pixel changed".
std::string changedCountText(long long changed);

// changedCountText of the whole, with ", in the top-left W x H both have"
// where the sizes differ.
std::string changesText(const GlyphChanges& changes);

// Each image's count: "Image 0: no pixel changed; image 1: 2 pixels
// changed"; empty for a strip of one image, whose count is the whole's.
std::string imageChangesText(const GlyphChanges& changes);

// The colour a changed pixel is marked in: dark enough to stand out at
// 4:1 or more from every veiled pixel round it.
inline constexpr Rgb kChangeMark = 0xB00000;

// `current` with its changes marked, every pixel painted: a changed pixel
// in kChangeMark; an unchanged one veiled, three parts white to one of its
// colour, so the glyph still shows beneath; one outside the compared area
// paler still, seven parts white to one. Empty when `current` is not whole
// or the changes are not of an area it has.
CellPicture changesPicture(const Bitmap& current, const GlyphChanges& changes);

}  // namespace pixmoor
