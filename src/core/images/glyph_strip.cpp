// A glyph strip looked at closely. The images are cut as the drawing rules
// cut them, so what is framed as image j is exactly what a cell draws.
#include "core/images/glyph_strip.h"

#include <algorithm>

namespace pixmoor {

// Works out how far a glyph can be enlarged, makes the enlarged pixels, and maps between a
// bitmap's columns and the strip as shown. The picture makers check their scale against
// largestScale before they allocate, and layoutStrip's pieces are what stripPixelAt searches to
// turn a shown point back into a bitmap pixel. No state is kept between calls.
int largestScale(int width, int height)
{
    const long long area = (long long)std::max(width, 1) * (long long)std::max(height, 1);
    int scale = kMaxScale;
    // For 1000 x 500 the area is 500,000: scale 6 would need 18,000,000 pixels, over the limit of
    // 16,777,216, so the loop stops at 5 with 12,500,000.
    while (scale > kMinScale && area * scale * scale > kMaxEnlargedPixels)
        --scale;
    return scale;
}

int fittingScale(int width, int height, int areaWidth, int areaHeight)
{
    int scale = largestScale(width, height);
    // Both sides must fit: 100 x 20 in an area of 450 x 200 comes down from 16 to 4, held by the
    // width.
    while (scale > kMinScale &&
           ((long long)width * scale > areaWidth || (long long)height * scale > areaHeight))
        --scale;
    return scale;
}

CellPicture enlarged(const CellPicture& picture, int scale)
{
    CellPicture out;
    // largestScale counts a side below 1 as 1, so empty sizes need their own test here. The pixel
    // count must match the size, as the loops below read every x and y.
    if (scale < kMinScale || scale > largestScale(picture.width, picture.height) || picture.width <= 0 ||
        picture.height <= 0 || picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return out;
    out.width = picture.width * scale;
    out.height = picture.height * scale;
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < picture.height; ++y) {
        // The first of the `scale` output rows that source row y fills: for a picture 3 wide at
        // scale 2, source row 1 starts at 1 * 2 * 6 = 12.
        std::uint32_t* row = out.pixels.data() + std::size_t(y) * scale * std::size_t(out.width);
        for (int x = 0; x < picture.width; ++x)
            std::fill_n(row + std::size_t(x) * scale, scale, picture.raw(x, y));
        // The other rows of the square are copies of the first.
        for (int k = 1; k < scale; ++k)
            std::copy_n(row, out.width, row + std::size_t(k) * std::size_t(out.width));
    }
    return out;
}

void enlargeInto(const Bitmap& bitmap, int scale, CellPicture& out)
{
    if (scale < kMinScale || scale > largestScale(bitmap.width, bitmap.height) || bitmap.empty() ||
        bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height)) {
        // Cleared so that a picture left from an earlier call is not taken for this one.
        out = {};
        return;
    }
    out.width = bitmap.width * scale;
    out.height = bitmap.height * scale;
    // Old pixels may remain after the resize, but the loops below write over every one of them.
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint32_t* row = out.pixels.data() + std::size_t(y) * scale * std::size_t(out.width);
        for (int x = 0; x < bitmap.width; ++x)
            std::fill_n(row + std::size_t(x) * scale, scale, CellPicture::kPainted | (bitmap.at(x, y) & 0x00FFFFFFu));
        for (int k = 1; k < scale; ++k)
            std::copy_n(row, out.width, row + std::size_t(k) * std::size_t(out.width));
    }
}

CellPicture onFace(const CellPicture& picture, int scale, LookFace face, Rgb buttonFace)
{
    // At scale 1 a copy will do; any other case goes through enlarged() and its checks.
    CellPicture out = scale == 1 && picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height)
                          ? picture
                          : enlarged(picture, scale);
    // Measured in enlarged pixels: at scale 2 a square is 8 wide, so (8, 0) is dark and (8, 8)
    // light again.
    const int square = kCheckerSquare * scale;
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = out.pixels.data() + std::size_t(y) * std::size_t(out.width);
        for (int x = 0; x < out.width; ++x) {
            if (row[x] & CellPicture::kPainted)
                continue;
            Rgb ground = buttonFace;
            if (face == LookFace::Dark)
                ground = kDarkFace;
            else if (face == LookFace::Checkerboard)
                ground = (x / square + y / square) % 2 == 0 ? kCheckerLight : kCheckerDark;
            row[x] = CellPicture::kPainted | (ground & 0xFFFFFFu);
        }
    }
    return out;
}

CellPicture opaquePicture(const Bitmap& bitmap)
{
    CellPicture out;
    if (bitmap.empty() || bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height))
        return out;
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.pixels.reserve(bitmap.pixels.size());
    for (Rgb c : bitmap.pixels)
        out.pixels.push_back(CellPicture::kPainted | (c & 0x00FFFFFFu));
    return out;
}

StripLayout layoutStrip(int bitmapWidth, int bitmapHeight, int imageCount, int scale, int gap)
{
    StripLayout layout;
    layout.scale = scale;
    layout.gap = gap;
    layout.height = std::max(bitmapHeight, 0) * scale;
    if (bitmapWidth <= 0 || bitmapHeight <= 0)
        return layout;
    // The count is tested before it divides, so 0 never reaches the division.
    const bool cut = imageCount >= 1 && imageCount <= kMaxImageCount && bitmapWidth / imageCount > 0;
    const int imageWidth = cut ? bitmapWidth / imageCount : bitmapWidth;
    const int images = cut ? imageCount : 0;
    int left = 0;
    auto add = [&](int image, int sourceLeft, int sourceWidth) {
        // The gap goes before every piece but the first, so none is left at either end of the
        // strip.
        if (!layout.parts.empty())
            left += gap;
        layout.parts.push_back({image, sourceLeft, sourceWidth, left});
        left += sourceWidth * scale;
    };
    for (int j = 0; j < images; ++j)
        add(j, j * imageWidth, imageWidth);
    // A bitmap 50 wide with 4 images gives 12 columns each and a rest of 2 from column 48. At
    // scale 2 and gap 3 the pieces start at 0, 27, 54, 81 and 108, and the strip is 112 wide. When
    // nothing was cut, images is 0 and the rest is the whole bitmap.
    const int rest = bitmapWidth - images * imageWidth;
    if (rest > 0)
        add(-1, images * imageWidth, rest);
    layout.width = left;
    return layout;
}

std::optional<StripPixel> stripPixelAt(const StripLayout& layout, int x, int y)
{
    if (y < 0 || y >= layout.height || layout.scale < 1)
        return std::nullopt;
    for (const StripPart& part : layout.parts) {
        // The right edge is exclusive, so a gap belongs to no piece. With a second piece at left
        // 27, source column 12 and scale 2, x = 30 gives column 12 + 3 / 2 = 13, while x = 25
        // falls in the gap.
        if (x >= part.left && x < part.left + part.sourceWidth * layout.scale)
            return StripPixel{part.sourceLeft + (x - part.left) / layout.scale, y / layout.scale, part.image};
    }
    return std::nullopt;
}

std::vector<ButtonLook> looksOfImage(int imageCount, int image)
{
    std::vector<ButtonLook> looks;
    // The order of this list is the order of the result; an image that no look maps to gives an
    // empty one.
    for (ButtonLook look : {ButtonLook::Up, ButtonLook::Disabled, ButtonLook::Pressed, ButtonLook::Selected})
        if (imageOfLook(imageCount, look) == image)
            looks.push_back(look);
    return looks;
}

Rgb imageKeyColour(const Bitmap& bitmap, int imageCount, int image)
{
    const int imageWidth = bitmap.width / std::max(imageCount, 1);
    // Nothing is checked here: the caller must pass a bitmap that is not empty and an image within
    // the strip, as keyColoured does.
    return bitmap.at(image * imageWidth, bitmap.height - 1) & 0x00FFFFFFu;
}

bool keyColoured(const Bitmap& bitmap, int imageCount, int x, int y)
{
    if (imageCount < 1 || imageCount > kMaxImageCount || bitmap.empty())
        return false;
    const int imageWidth = bitmap.width / imageCount;
    // Also leaves out the columns to the right of the last image: with 50 columns and 4 images, x
    // = 48 and 49 give false. Past this test x / imageWidth is a valid image number.
    if (imageWidth <= 0 || x < 0 || y < 0 || x >= imageWidth * imageCount || y >= bitmap.height)
        return false;
    // Both sides are cut to their low 24 bits, so anything above the colour cannot make equal
    // colours differ.
    return (bitmap.at(x, y) & 0x00FFFFFFu) == imageKeyColour(bitmap, imageCount, x / imageWidth);
}

}  // namespace pixmoor
