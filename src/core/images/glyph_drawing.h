// What a toolbar-style button cell paints for its glyph bitmap: the image
// strips, the four looks, key-colour transparency, the disabled recolourings,
// placement, frames and the selected checkerboard. Plain values in and out,
// so that every pixel can be checked without a display; the widget only
// copies the result to the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/bitmap.h"

namespace pixmoor {

enum class ButtonLook { Up, Disabled, Pressed, Selected };

// The three system button colours a cell draws with besides its glyph.
struct ButtonColors {
    Rgb face = 0;
    Rgb highlight = 0;
    Rgb shadow = 0;
};

// How many images a glyph can be cut into at most.
inline constexpr int kMaxImageCount = 4;

// A cell side beyond this is refused, so that a stray size never turns into
// a huge allocation.
inline constexpr int kMaxCellSide = 4096;

// The image count after asking for `requested`: 1 to 4 as asked, anything
// above 4 is 4, anything below 1 keeps `current` (a bitmap narrower than
// high asks for 0 and must not lose the count it had).
int applyImageCount(int current, int requested);

// The look a button shows. `pressing`: the left button went down while the
// button was up and is still held with the pointer inside it. Disabled wins
// over everything; a selected button keeps its look while pressed.
ButtonLook buttonLook(bool enabled, bool down, bool pressing);

// Which image of a strip of `imageCount` (1 to 4) images a look draws: up
// image 0; disabled image 1 (recoloured) from two images on, else image 0
// (embossed); pressed image 2 from three on; selected image 3 with four.
int imageOfLook(int imageCount, ButtonLook look);

// What a cell paints: every pixel is either left alone (the parent's
// background shows through) or painted in one colour. Pixels are stored in
// the 0xAARRGGBB layout with alpha 0xFF when painted and 0 when not, which
// is what a 32-bit ARGB image holds, so the widget copies them as they are.
struct CellPicture {
    static constexpr std::uint32_t kPainted = 0xFF000000u;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row 0 at the top

    bool painted(int x, int y) const { return (raw(x, y) & kPainted) != 0; }
    // The colour at (x, y), or nothing where the cell leaves the pixel alone.
    std::optional<Rgb> at(int x, int y) const
    {
        const std::uint32_t p = raw(x, y);
        if ((p & kPainted) == 0)
            return std::nullopt;
        return Rgb(p & 0x00FFFFFFu);
    }
    std::uint32_t raw(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// The picture of a width x height cell showing `glyph` cut into
// `imageCount` images (1 to 4) in `look`; `hot` says the pointer is over
// the cell. A flat cell paints no ground of its own; a cell that is not flat
// is filled with the face colour and always framed.
//
// Throws std::invalid_argument for an image count outside 1 to 4 or a side
// outside 0 to kMaxCellSide. A glyph whose pixel store does not match its
// size and part is drawn as an empty one; a part (bitmap.h) draws as its
// whole bitmap does wherever it holds what cellPart names for the cell.
CellPicture drawButtonCell(const Bitmap& glyph, int imageCount, ButtonLook look, bool hot,
                           int width, int height, const ButtonColors& colors,
                           bool flat = true);

// The image `look` draws, at its own size (the strip's height and a width of
// the strip's width div imageCount), by the same rules as drawButtonCell but
// with no cell round it: no frame, ground, checkerboard or offset. The pixels
// the look leaves undrawn are unpainted. Empty for an empty glyph, one
// narrower than its image count, or one whose pixel store does not match its
// size. Throws std::invalid_argument for an image count outside 1 to 4.
CellPicture drawLookImage(const Bitmap& glyph, int imageCount, ButtonLook look, const ButtonColors& colors);

// The pixels of a glyphWidth x glyphHeight glyph that a width x height cell
// can read, whatever its image count (1 to 4), look and pointer: those of
// each image that land in the cell, the row and column before them (the
// embossed look reads them), and each image's bottom-left pixel. A glyph of
// at most 2 (width + 3) (height + 3) pixels, or whose part would name half
// its pixels or more, gives the whole part. Whatever the glyph's size, a
// part names at most height + 3 rows of 10 (width + 3) columns, and a glyph
// held whole has at most twice that.
BitmapPart cellPart(int glyphWidth, int glyphHeight, int width, int height);

// What the glyph alone paints in `look`: the picture drawButtonCell makes
// less the cell's own edge and the selected look's pattern, so that every
// pixel painted is one of the glyph's, where the cell draws it. The same
// arguments are refused.
CellPicture drawCellGlyph(const Bitmap& glyph, int imageCount, ButtonLook look, int width, int height,
                          const ButtonColors& colors);

}  // namespace pixmoor
