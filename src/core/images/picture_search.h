// Where a glyph appears in a picture: a screenshot or a crop of one, as the
// clipboard gives it. The glyph's first image is looked for pixel for pixel,
// its transparent pixels matching anything, at its own size or enlarged by a
// whole number as a scaled display draws it. Plain values in and out.
//
// The rules:
// - The image is the first of the glyph cut into its image count (as a cell
//   cuts it: image width = glyph width div count), and its transparent
//   colour is the colour of its own bottom-left pixel, as the cell's up look
//   takes it. Every other pixel of the image is opaque.
// - At scale s (1 to kMaxPictureScale) each image pixel stands for an s x s
//   block of the picture. An opaque pixel's block holds its colour exactly;
//   a transparent pixel's block may hold anything, and may lie outside the
//   picture: a crop cut tight round what the glyph draws still finds it.
//   The blocks of the opaque pixels lie inside the picture.
// - An image that draws nothing (no opaque pixel, no width or no height) is
//   found nowhere.
// - Picture pixels are compared as whole 32-bit values. Those of the
//   0x00RRGGBB form are colours; any other value (a pixel that is not fully
//   opaque, say) matches only transparent image pixels.
// - Of several places, the answer is the one at the smallest scale, then the
//   topmost, then the leftmost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/bitmap.h"

namespace pixmoor {

// The largest enlargement looked for.
inline constexpr int kMaxPictureScale = 4;

// The largest picture searched, in pixels: as many as the decoder allows a
// bitmap. Its index takes about twice the picture's own memory.
inline constexpr std::size_t kMaxPicturePixels = std::size_t(4096) * 4096;

// A place where the glyph's image appears: the picture pixel on which the
// image's top-left pixel's block begins (which may lie left of or above the
// picture when that pixel is transparent), and the enlargement.
struct PictureMatch {
    int x = 0;
    int y = 0;
    int scale = 1;

    friend bool operator==(const PictureMatch&, const PictureMatch&) = default;
};

// A picture made ready for many glyphs to be looked for in it: each colour's
// places are listed once, so a glyph with a colour the picture lacks is
// ruled out at that pixel, and the others are tried only where their
// rarest colour stands.
class PictureIndex {
public:
    // Throws std::length_error for a picture of more than kMaxPicturePixels
    // pixels and std::invalid_argument for one whose pixel store does not
    // match its size.
    explicit PictureIndex(Bitmap picture);

    int width() const { return picture_.width; }
    int height() const { return picture_.height; }

    // Where the first image of glyph, cut into imageCount images (taken as 1
    // to 4: below 1 as 1, above 4 as 4), appears; nothing when it does not.
    std::optional<PictureMatch> find(const Bitmap& glyph, int imageCount) const;

private:
    struct Places {
        Rgb colour = 0;
        std::uint32_t first = 0;  // into places_
        std::uint32_t count = 0;  // 0: an empty slot of the table
    };
    const Places* placesOf(Rgb colour) const;

    Bitmap picture_;
    // Pixel numbers (y * width + x), grouped by colour, each group in reading order.
    std::vector<std::uint32_t> places_;
    // Open addressing by colour; a power of two long, at most half full.
    std::vector<Places> table_;
};

// Where the first image of glyph appears in picture: PictureIndex(picture).find(glyph, imageCount).
std::optional<PictureMatch> findInPicture(const Bitmap& picture, const Bitmap& glyph, int imageCount);

}  // namespace pixmoor
