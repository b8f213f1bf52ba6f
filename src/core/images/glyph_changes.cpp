#include "core/images/glyph_changes.h"

#include <algorithm>

namespace pixmoor {

namespace {

bool whole(const Bitmap& b)
{
    return !b.empty() && b.pixels.size() == std::size_t(b.width) * std::size_t(b.height);
}

}  // namespace

GlyphChanges compareGlyphs(const Bitmap& current, const Bitmap& earlier, int imageCount)
{
    GlyphChanges out;
    const int count = imageCount >= 1 && imageCount <= 4 ? imageCount : 1;
    out.changedPerImage.assign(std::size_t(count), 0);
    out.sizesDiffer = current.width != earlier.width || current.height != earlier.height;
    if (!whole(current) || !whole(earlier))
        return out;
    out.width = std::min(current.width, earlier.width);
    out.height = std::min(current.height, earlier.height);
    out.mask.assign(std::size_t(out.width) * std::size_t(out.height), false);
    const int imageWidth = current.width / count;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            if ((current.at(x, y) & 0xFFFFFF) == (earlier.at(x, y) & 0xFFFFFF))
                continue;
            out.mask[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = true;
            ++out.changed;
            if (imageWidth > 0 && x < imageWidth * count)
                ++out.changedPerImage[std::size_t(x / imageWidth)];
        }
    return out;
}

std::string changesText(const GlyphChanges& changes)
{
    std::string text = changes.changed == 0 ? std::string("No pixel changed")
                       : changes.changed == 1
                           ? std::string("1 pixel changed")
                           : std::to_string(changes.changed) + " pixels changed";
    if (changes.sizesDiffer)
        text += ", in the top-left " + std::to_string(changes.width) + " x " + std::to_string(changes.height) +
                " both have";
    return text;
}

}  // namespace pixmoor
