// The fractional scales, in whole numbers: a percent and a pixel's middle
// as (2i + 1) / 2 need no floating point, so a middle on a border is found
// exactly.
#include "core/images/fractional_scale.h"

#include <vector>

#include "core/images/glyph_strip.h"

namespace pixmoor {

namespace {

bool whole(const CellPicture& p)
{
    return p.width > 0 && p.height > 0 && p.pixels.size() == std::size_t(p.width) * std::size_t(p.height);
}

// For each device pixel of a side of `side` pixels, the source pixel it
// shows: with r = percent / 100, the greatest k with k < (i + 1/2) / r; -1
// for the last device pixel when its middle lies past the picture, which
// then leaves it unpainted.
std::vector<int> sourcesOf(int side, int deviceSide, int percent)
{
    std::vector<int> sources(static_cast<std::size_t>(deviceSide));
    for (int i = 0; i < deviceSide; ++i) {
        const int k = int(((2LL * i + 1) * 100 - 1) / (2LL * percent));
        sources[std::size_t(i)] = k < side ? k : -1;
    }
    return sources;
}

}  // namespace

int scaledSide(int side, int percent)
{
    return int((static_cast<long long>(side) * percent + 99) / 100);
}

bool crispAt(int percent)
{
    return percent % 100 == 0;
}

CellPicture iconPicture(const Bitmap& bitmap, int imageCount)
{
    if (bitmap.empty() || bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height) ||
        imageCount < 1 || imageCount > kMaxImageCount || bitmap.width / imageCount == 0)
        return {};
    // The up look's image: the strip's first, its key colour left undrawn.
    return drawLookImage(bitmap, imageCount, ButtonLook::Up, ButtonColors{});
}

CellPicture nearestAtScale(const CellPicture& picture, int percent)
{
    CellPicture out;
    if (!whole(picture) || percent < kLeastScalePercent || percent > kGreatestScalePercent)
        return out;
    const int width = scaledSide(picture.width, percent);
    const int height = scaledSide(picture.height, percent);
    if (static_cast<long long>(width) * height > kMaxEnlargedPixels)
        return out;
    const std::vector<int> columns = sourcesOf(picture.width, width, percent);
    const std::vector<int> rows = sourcesOf(picture.height, height, percent);
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const int row = rows[std::size_t(y)];
        if (row < 0)
            continue;
        std::uint32_t* to = out.pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            if (const int column = columns[std::size_t(x)]; column >= 0)
                to[x] = picture.raw(column, row);
    }
    return out;
}

}  // namespace pixmoor
