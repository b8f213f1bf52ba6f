// The plain picture search that the picture index is held to, by its tests
// and its fuzz target: every scale, every place, every pixel, straight from
// the rules of core/images/picture_search.h. Slow, and only for small
// pictures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/picture_search.h"

namespace plain_search {

// The glyph's first image cut as the rules say, with its transparent
// colour and the number of its opaque pixels; width 0 when it is found
// nowhere.
struct Image {
    const pixmoor::Bitmap* glyph = nullptr;
    int width = 0;
    int height = 0;
    pixmoor::Rgb key = 0;
    std::uint64_t drawn = 0;
};

inline Image imageOf(const pixmoor::Bitmap& glyph, int imageCount)
{
    Image image;
    const int count = std::clamp(imageCount, 1, 4);
    if (glyph.empty() || glyph.pixels.size() != std::size_t(glyph.width) * std::size_t(glyph.height))
        return image;
    image.glyph = &glyph;
    image.height = glyph.height;
    image.key = glyph.at(0, glyph.height - 1);
    const int width = glyph.width / count;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (glyph.at(x, y) == image.key)
                continue;
            if (glyph.at(x, y) > 0x00FFFFFFu)
                return image;
            ++image.drawn;
        }
    }
    if (image.drawn > 0)
        image.width = width;
    return image;
}

// Whether the image stands at scale s with its top-left block at (ox, oy).
inline bool holdsAt(const pixmoor::Bitmap& picture, const Image& image, int ox, int oy, int s)
{
    if (image.width == 0)
        return false;
    for (int y = 0; y < image.height * s; ++y) {
        for (int x = 0; x < image.width * s; ++x) {
            const pixmoor::Rgb g = image.glyph->at(x / s, y / s);
            if (g == image.key)
                continue;
            const int px = ox + x, py = oy + y;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height || picture.at(px, py) != g)
                return false;
        }
    }
    return true;
}

// Each scale at which the glyph's first image appears, the smallest first,
// at its topmost, then leftmost place.
inline std::vector<pixmoor::PictureMatch> everyScale(const pixmoor::Bitmap& picture, const pixmoor::Bitmap& glyph,
                                                     int imageCount)
{
    std::vector<pixmoor::PictureMatch> found;
    const Image image = imageOf(glyph, imageCount);
    if (image.width == 0 || picture.empty())
        return found;
    for (int s = 1; s <= pixmoor::kMaxPictureScale; ++s) {
        bool atThisScale = false;
        for (int oy = -image.height * s; oy < picture.height && !atThisScale; ++oy) {
            for (int ox = -image.width * s; ox < picture.width && !atThisScale; ++ox) {
                if (holdsAt(picture, image, ox, oy, s)) {
                    found.push_back({ox, oy, s, image.drawn * std::uint64_t(s) * std::uint64_t(s)});
                    atThisScale = true;
                }
            }
        }
    }
    return found;
}

// The picture's own pixel size: the largest pitch of 2 to the largest scale
// with a grid, across and down, on which no pixel that begins no block
// differs from its neighbour before it; else 1.
inline int pixelSize(const pixmoor::Bitmap& picture)
{
    if (picture.empty())
        return 1;
    const auto across = [&](int pitch) {
        for (int offset = 0; offset < pitch; ++offset) {
            bool whole = true;
            for (int y = 0; y < picture.height && whole; ++y)
                for (int x = 1; x < picture.width && whole; ++x)
                    if ((x - offset + pitch) % pitch != 0 && picture.at(x, y) != picture.at(x - 1, y))
                        whole = false;
            if (whole)
                return true;
        }
        return false;
    };
    const auto down = [&](int pitch) {
        for (int offset = 0; offset < pitch; ++offset) {
            bool whole = true;
            for (int y = 1; y < picture.height && whole; ++y)
                for (int x = 0; x < picture.width && whole; ++x)
                    if ((y - offset + pitch) % pitch != 0 && picture.at(x, y) != picture.at(x, y - 1))
                        whole = false;
            if (whole)
                return true;
        }
        return false;
    };
    for (int pitch = pixmoor::kMaxPictureScale; pitch >= 2; --pitch)
        if (across(pitch) && down(pitch))
            return pitch;
    return 1;
}

}  // namespace plain_search
