#include "core/images/look_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pixmoor {

namespace {

double channel(unsigned value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(Rgb colour)
{
    return 0.2126 * channel((colour >> 16) & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel(colour & 0xFF);
}

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<double> lookContrast(const CellPicture& look, const CellPicture& ground)
{
    if (look.width != ground.width || look.height != ground.height || look.pixels.size() != ground.pixels.size())
        return std::nullopt;
    std::vector<double> ratios;
    ratios.reserve(look.pixels.size());
    // A cell holds few colours on few grounds: each pair is worked out once
    // in a row.
    std::uint64_t lastPair = ~std::uint64_t(0);
    double lastRatio = 1;
    for (std::size_t i = 0; i < look.pixels.size(); ++i) {
        const std::uint32_t p = look.pixels[i];
        if ((p & CellPicture::kPainted) == 0)
            continue;
        const Rgb colour = p & 0xFFFFFFu;
        const Rgb under = ground.pixels[i] & 0xFFFFFFu;
        const std::uint64_t pair = (std::uint64_t(colour) << 32) | under;
        if (pair != lastPair) {
            lastPair = pair;
            lastRatio = contrastRatio(colour, under);
        }
        ratios.push_back(lastRatio);
    }
    if (ratios.empty())
        return std::nullopt;
    // The greatest r that at least 90 percent of the pixels reach: with the
    // ratios in ascending order, the one where the top 90 percent (rounded
    // up) begins.
    const std::size_t n = ratios.size();
    const std::size_t at = n - (n * 9 + 9) / 10;
    std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(at), ratios.end());
    return ratios[at];
}

std::optional<double> glyphContrast(const Bitmap& glyph, int imageCount, ButtonLook look, bool hot, int width,
                                    int height, const ButtonColors& colors, LookFace face)
{
    const CellPicture drawn = drawCellGlyph(glyph, imageCount, look, width, height, colors);
    const CellPicture cell = drawButtonCell(Bitmap{}, imageCount, look, hot, width, height, colors);
    return lookContrast(drawn, onFace(cell, 1, face, colors.face));
}

std::string contrastText(double ratio)
{
    // A hair of slack so that 4.5 held as 4.4999999 still reads 4.5.
    const double tenths = std::floor(ratio * 10 + 1e-9) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f:1", tenths);
    return text;
}

}  // namespace pixmoor
