// The drawing of a button cell. Only the part of the chosen image that lands
// inside the cell is ever looked at, so a glyph far larger than its cell
// costs no more than the cell itself; cellPart names those pixels, so that a
// page need hold no others.
#include "core/images/glyph_drawing.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace pixmoor {

int applyImageCount(int current, int requested)
{
    if (requested < 1)
        return current;
    return std::min(requested, kMaxImageCount);
}

ButtonLook buttonLook(bool enabled, bool down, bool pressing)
{
    if (!enabled)
        return ButtonLook::Disabled;
    if (down)
        return ButtonLook::Selected;
    if (pressing)
        return ButtonLook::Pressed;
    return ButtonLook::Up;
}

int imageOfLook(int imageCount, ButtonLook look)
{
    switch (look) {
    case ButtonLook::Up:
        break;
    case ButtonLook::Disabled:
        return imageCount >= 2 ? 1 : 0;
    case ButtonLook::Pressed:
        return imageCount >= 3 ? 2 : 0;
    case ButtonLook::Selected:
        return imageCount == 4 ? 3 : 0;
    }
    return 0;
}

namespace {

constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kGrey = rgb(128, 128, 128);
constexpr Rgb kBlack = rgb(0, 0, 0);

enum class Treatment { AsIs, Recoloured, Embossed };

// One image of the strip as a look shows it, read pixel by pixel in the
// image's own coordinates, together with the colour that is left undrawn.
class LookImage {
public:
    LookImage(const Bitmap& bitmap, int left, Treatment treatment, const ButtonColors& colors)
        : bitmap_(bitmap),
          left_(left),
          treatment_(treatment),
          colors_(colors),
          transparent_(bitmap.at(0, bitmap.height - 1) & 0x00FFFFFFu),
          key_(colourAt(0, bitmap.height - 1))
    {
    }

    Rgb key() const { return key_; }

    Rgb colourAt(int x, int y) const
    {
        switch (treatment_) {
        case Treatment::AsIs:
            return source(x, y);
        case Treatment::Recoloured:
            return recoloured(source(x, y));
        case Treatment::Embossed:
            // The shadow is painted after the lower-right highlight copy, so
            // it wins where a black pixel sits diagonally below another.
            if (source(x, y) == kBlack)
                return colors_.shadow;
            if (x > 0 && y > 0 && source(x - 1, y - 1) == kBlack)
                return colors_.highlight;
            return colors_.face;
        }
        return source(x, y);
    }

private:
    Rgb source(int x, int y) const { return bitmap_.at(left_ + x, y) & 0x00FFFFFFu; }

    // The three replacements each test the original colour and are applied
    // in turn, so the transparent colour wins where it is white or grey too.
    Rgb recoloured(Rgb c) const
    {
        Rgb out = c;
        if (c == kWhite)
            out = colors_.highlight;
        if (c == kGrey)
            out = colors_.shadow;
        if (c == transparent_)
            out = colors_.face;
        return out;
    }

    const Bitmap& bitmap_;
    int left_;
    Treatment treatment_;
    ButtonColors colors_;
    Rgb transparent_;  // the whole bitmap's bottom-left colour
    Rgb key_;
};

void put(CellPicture& picture, int x, int y, Rgb colour)
{
    picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] =
        CellPicture::kPainted | (colour & 0x00FFFFFFu);
}

// A one-pixel edge round the cell: the top and left lines in one colour, the
// bottom and right lines in the other, which also takes the bottom-left and
// top-right corners.
void drawEdge(CellPicture& picture, Rgb topLeft, Rgb bottomRight)
{
    const int w = picture.width;
    const int h = picture.height;
    if (w <= 0 || h <= 0)
        return;
    for (int x = 0; x < w - 1; ++x)
        put(picture, x, 0, topLeft);
    for (int y = 0; y < h - 1; ++y)
        put(picture, 0, y, topLeft);
    for (int x = 0; x < w; ++x)
        put(picture, x, h - 1, bottomRight);
    for (int y = 0; y < h; ++y)
        put(picture, w - 1, y, bottomRight);
}

// Centres a side of `image` pixels in a cell side less its border, rounding
// toward zero as integer division does, so big images go to negative places.
long long centred(int cellSide, int image)
{
    return 1 + ((static_cast<long long>(cellSide) - 2) - image + 1) / 2;
}

// Where an image lands in a cell: its top-left pixel at (left, top), and the
// cell pixels from (x0, y0) up to (x1, y1) showing it. A sunken look moves
// it one pixel right and down.
struct Placement {
    long long left, top;
    int x0, y0, x1, y1;
};

Placement place(int width, int height, int imageWidth, int imageHeight, bool sunken)
{
    const long long shift = sunken ? 1 : 0;
    Placement p;
    p.left = centred(width, imageWidth) + shift;
    p.top = centred(height, imageHeight) + shift;
    p.x0 = int(std::max<long long>(p.left, 0));
    p.y0 = int(std::max<long long>(p.top, 0));
    p.x1 = int(std::min<long long>(p.left + imageWidth, width));
    p.y1 = int(std::min<long long>(p.top + imageHeight, height));
    return p;
}

// Runs of indices, from up to to, gathered in any order.
using Spans = std::vector<std::pair<long long, long long>>;

// The indices of the spans, ascending, each once, none at or past size;
// none at all when they cover every index (the part's word for all). A page
// asks for this on every glyph it loads, so it is made span by span rather
// than index by index and sorted.
std::vector<int> heldOf(Spans spans, int size)
{
    std::sort(spans.begin(), spans.end());
    std::vector<int> held;
    long long next = 0;  // the first index not yet held
    for (auto [from, to] : spans) {
        for (long long i = std::max(from, next); i < std::min<long long>(to, size); ++i)
            held.push_back(int(i));
        next = std::max(next, to);
    }
    if (held.size() == std::size_t(size))
        held.clear();
    return held;
}

// Paints the image `look` shows of `glyph` into `picture` where `at` places
// it, leaving alone the pixels it does not draw and those outside the
// picture. The glyph is usable and its images at least one column wide.
void paintLookImage(CellPicture& picture, const Bitmap& glyph, int imageCount, ButtonLook look,
                    const ButtonColors& colors, const Placement& at)
{
    const int width = picture.width;
    const int imageWidth = glyph.width / imageCount;
    const int index = imageOfLook(imageCount, look);
    Treatment treatment = Treatment::AsIs;
    if (look == ButtonLook::Disabled)
        treatment = imageCount >= 2 ? Treatment::Recoloured : Treatment::Embossed;
    const LookImage image(glyph, index * imageWidth, treatment, colors);

    const long long left = at.left, top = at.top;
    const int x0 = at.x0, y0 = at.y0, x1 = at.x1, y1 = at.y1;
    const Rgb key = image.key();
    if (treatment == Treatment::AsIs) {
        // The up, pressed and selected looks, a cell's every paint but the
        // disabled one: the image's rows copied as they are, row by row.
        for (int y = y0; y < y1; ++y) {
            const Rgb* from = glyph.run(int(index * imageWidth + (x0 - left)), int(y - top), x1 - x0);
            if (!from)
                continue;
            std::uint32_t* to = picture.pixels.data() + std::size_t(y) * std::size_t(width) + std::size_t(x0);
            for (int x = x0; x < x1; ++x, ++from, ++to) {
                const Rgb c = *from & 0x00FFFFFFu;
                if (c != key)
                    *to = CellPicture::kPainted | c;
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb c = image.colourAt(int(x - left), int(y - top));
            if (c != key)
                put(picture, x, y, c);
        }
    }
}

void checkCellArguments(int imageCount, int width, int height)
{
    if (imageCount < 1 || imageCount > kMaxImageCount)
        throw std::invalid_argument("button image count must be 1 to 4");
    if (width < 0 || height < 0 || width > kMaxCellSide || height > kMaxCellSide)
        throw std::invalid_argument("button cell size out of range");
}

CellPicture emptyCell(int width, int height)
{
    CellPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(std::size_t(width) * std::size_t(height));
    return picture;
}

// Paints the image `look` shows where the cell places it, over whatever the
// picture holds.
void paintGlyph(CellPicture& picture, const Bitmap& glyph, int imageCount, ButtonLook look,
                const ButtonColors& colors)
{
    if (!glyph.complete())
        return;
    const int imageWidth = glyph.width / imageCount;
    if (imageWidth == 0)
        return;
    const bool sunken = look == ButtonLook::Pressed || look == ButtonLook::Selected;
    paintLookImage(picture, glyph, imageCount, look, colors,
                   place(picture.width, picture.height, imageWidth, glyph.height, sunken));
}

}  // namespace

CellPicture drawButtonCell(const Bitmap& glyph, int imageCount, ButtonLook look, bool hot,
                           int width, int height, const ButtonColors& colors, bool flat)
{
    checkCellArguments(imageCount, width, height);
    CellPicture picture = emptyCell(width, height);

    if (!flat) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                put(picture, x, y, colors.face);
    }

    const bool sunken = look == ButtonLook::Pressed || look == ButtonLook::Selected;
    if (sunken)
        drawEdge(picture, colors.shadow, colors.highlight);
    else if ((look == ButtonLook::Up && hot) || !flat)
        drawEdge(picture, colors.highlight, colors.shadow);

    if (look == ButtonLook::Selected && !hot) {
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x)
                put(picture, x, y, (x + y) % 2 == 0 ? colors.highlight : colors.face);
    }

    paintGlyph(picture, glyph, imageCount, look, colors);
    return picture;
}

CellPicture drawCellGlyph(const Bitmap& glyph, int imageCount, ButtonLook look, int width, int height,
                          const ButtonColors& colors)
{
    checkCellArguments(imageCount, width, height);
    CellPicture picture = emptyCell(width, height);
    paintGlyph(picture, glyph, imageCount, look, colors);
    return picture;
}

CellPicture drawLookImage(const Bitmap& glyph, int imageCount, ButtonLook look, const ButtonColors& colors)
{
    if (imageCount < 1 || imageCount > kMaxImageCount)
        throw std::invalid_argument("button image count must be 1 to 4");
    CellPicture picture;
    if (!glyph.complete() || glyph.width / imageCount == 0)
        return picture;
    picture.width = glyph.width / imageCount;
    picture.height = glyph.height;
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    // At the picture's own top left: the picture is the image's size.
    paintLookImage(picture, glyph, imageCount, look, colors,
                   Placement{0, 0, 0, 0, picture.width, picture.height});
    return picture;
}

BitmapPart cellPart(int glyphWidth, int glyphHeight, int width, int height)
{
    if (glyphWidth <= 0 || glyphHeight <= 0)
        return {};
    // A glyph of about two cells or less is held whole, the common case
    // answered first: a part of it would save too little (see below).
    if (std::int64_t(glyphWidth) * glyphHeight <= 2 * std::int64_t(width + 3) * std::int64_t(height + 3))
        return {};
    // Each placement's pixels, with the row and column before them that the
    // embossed look reads, and each image's bottom-left pixel (its key).
    Spans rows{{glyphHeight - 1, glyphHeight}}, columns;
    for (const bool sunken : {false, true}) {
        const Placement at = place(width, height, 1, glyphHeight, sunken);
        rows.emplace_back(std::max<long long>(at.y0 - at.top - 1, 0), at.y1 - at.top);
    }
    for (int count = 1; count <= kMaxImageCount && glyphWidth / count > 0; ++count) {
        const int imageWidth = glyphWidth / count;
        for (const bool sunken : {false, true}) {
            const Placement at = place(width, height, imageWidth, glyphHeight, sunken);
            for (long long first = 0; first < static_cast<long long>(count) * imageWidth; first += imageWidth) {
                columns.emplace_back(first, first + 1);
                columns.emplace_back(first + std::max<long long>(at.x0 - at.left - 1, 0), first + at.x1 - at.left);
            }
        }
    }
    BitmapPart part{heldOf(std::move(columns), glyphWidth), heldOf(std::move(rows), glyphHeight)};
    // A part of half the glyph or more saves too little to be worth its
    // lists: the glyph is held whole, at most twice the part.
    const std::size_t held = (part.columns.empty() ? std::size_t(glyphWidth) : part.columns.size()) *
                             (part.rows.empty() ? std::size_t(glyphHeight) : part.rows.size());
    if (2 * held >= std::size_t(glyphWidth) * std::size_t(glyphHeight))
        return {};
    return part;
}

}  // namespace pixmoor
