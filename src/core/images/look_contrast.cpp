#include "core/images/look_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pixmoor {

namespace {

// An 8-bit sRGB channel made linear, worked out once for each of its 256
// values: a look's contrast asks for it thousands of times a save.
double channel(unsigned value)
{
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (unsigned v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            table[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return linear[value & 0xFF];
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
    // A cell holds few colours on few grounds: each pair of a drawn colour
    // and the ground under it is counted, and its ratio worked out once.
    std::vector<std::uint64_t> pairs;
    pairs.reserve(look.pixels.size());
    for (std::size_t i = 0; i < look.pixels.size(); ++i) {
        const std::uint32_t p = look.pixels[i];
        if ((p & CellPicture::kPainted) != 0)
            pairs.push_back((std::uint64_t(p & 0xFFFFFFu) << 32) | (ground.pixels[i] & 0xFFFFFFu));
    }
    if (pairs.empty())
        return std::nullopt;
    std::sort(pairs.begin(), pairs.end());
    struct Counted {
        double ratio;
        std::size_t count;
    };
    std::vector<Counted> counted;
    for (std::size_t i = 0; i < pairs.size();) {
        std::size_t j = i + 1;
        while (j < pairs.size() && pairs[j] == pairs[i])
            ++j;
        counted.push_back({contrastRatio(Rgb(pairs[i] >> 32), Rgb(pairs[i] & 0xFFFFFFu)), j - i});
        i = j;
    }
    // The greatest r that at least 90 percent of the pixels reach: with the
    // ratios in ascending order, the one where the top 90 percent (rounded
    // up) begins.
    std::sort(counted.begin(), counted.end(), [](const Counted& x, const Counted& y) { return x.ratio < y.ratio; });
    const std::size_t n = pairs.size();
    const std::size_t at = n - (n * 9 + 9) / 10;
    std::size_t seen = 0;
    for (const Counted& c : counted) {
        seen += c.count;
        if (seen > at)
            return c.ratio;
    }
    return counted.back().ratio;
}

std::array<std::optional<double>, std::size(kLookFaces)> glyphContrasts(const Bitmap& glyph, int imageCount,
                                                                       ButtonLook look, bool hot, int width,
                                                                       int height, const ButtonColors& colors)
{
    // The glyph drawn once for the three faces.
    const CellPicture drawn = drawCellGlyph(glyph, imageCount, look, width, height, colors);
    const CellPicture cell = drawButtonCell(Bitmap{}, imageCount, look, hot, width, height, colors);
    std::array<std::optional<double>, std::size(kLookFaces)> ratios;
    for (std::size_t k = 0; k < std::size(kLookFaces); ++k)
        ratios[k] = lookContrast(drawn, onFace(cell, 1, kLookFaces[k], colors.face));
    return ratios;
}

std::optional<double> glyphContrast(const Bitmap& glyph, int imageCount, ButtonLook look, bool hot, int width,
                                    int height, const ButtonColors& colors, LookFace face)
{
    return glyphContrasts(glyph, imageCount, look, hot, width, height, colors)[std::size_t(face)];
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
