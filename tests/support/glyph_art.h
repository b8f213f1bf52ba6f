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
inline Legend legend(std::initializer_list<std::pair<const char, pixmoor::Rgb>> own)
{
    using pixmoor::rgb;
    Legend colours{
        {'k', rgb(0, 0, 0)},     {'w', rgb(255, 255, 255)}, {'g', rgb(128, 128, 128)},
        {'r', rgb(255, 0, 0)},   {'e', rgb(0, 255, 0)},     {'b', rgb(0, 0, 255)},
        {'y', rgb(255, 255, 0)}, {'c', rgb(0, 255, 255)},
    };
    colours.insert(own);
    return colours;
}

// A bitmap from rows of letters, the top row first.
inline pixmoor::Bitmap art(const Legend& colours, const std::vector<std::string>& rows)
{
    pixmoor::Bitmap b;
    b.height = int(rows.size());
    b.width = rows.empty() ? 0 : int(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row)
            b.pixels.push_back(colours.at(c));
    return b;
}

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
inline std::string lines(const std::vector<std::string>& rows)
{
    std::string out;
    for (const std::string& r : rows)
        out += r + '\n';
    return out;
}

// The letter of a pixel: '.' for no colour, '?' for a colour the legend has
// no letter for.
inline char letter(const Legend& colours, std::optional<pixmoor::Rgb> c)
{
    char out = c ? '?' : '.';
    for (const auto& [l, value] : colours)
        if (c && *c == value)
            out = l;
    return out;
}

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
