// Character art for pixel tests: bitmaps written as rows of letters, one
// letter a colour by a legend, and pictures printed back the same way so that
// a failure shows the whole picture. Needs only the core layer.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/images/bitmap.h"

namespace glyph_art {

// Which colour each letter stands for.
using Legend = std::map<char, pixmoor::Rgb>;

// The letters every legend has (black, white, grey, red, green, blue, yellow,
// cyan) together with a test's own letters.
Legend legend(std::initializer_list<std::pair<const char, pixmoor::Rgb>> own);

// A bitmap from rows of letters, the top row first.
pixmoor::Bitmap art(const Legend& colours, const std::vector<std::string>& rows);

// A width x height bitmap whose pixel (x, y) is pixelAt(x, y).
template <class PixelAt>
pixmoor::Bitmap bitmapOf(int width, int height, PixelAt pixelAt)
{
    pixmoor::Bitmap b;
    b.width = width;
    b.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.pixels.push_back(pixelAt(x, y));
    return b;
}

// The rows as one text, each ending in a newline.
std::string lines(const std::vector<std::string>& rows);

// The letter of a pixel: '.' for no colour, '?' for a colour the legend has
// no letter for.
char letter(const Legend& colours, std::optional<pixmoor::Rgb> c);

// A width x height picture as rows of letters; pixelAt(x, y) gives a colour
// or, where it may, no colour.
template <class PixelAt>
std::string picture(const Legend& colours, int width, int height, PixelAt pixelAt)
{
    std::string out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out += letter(colours, pixelAt(x, y));
        out += '\n';
    }
    return out;
}

}  // namespace glyph_art
