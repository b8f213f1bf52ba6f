// What changed between two pictures of a glyph, and the picture that marks
// it. Only the area both pictures have is ever read.
#include "core/images/glyph_changes.h"

#include <algorithm>

namespace pixmoor {

namespace {

// Reading a pixel by its row and column relies on this match of size and pixel count. The sides
// are widened before multiplying, so the product does not overflow an int.
bool whole(const Bitmap& b)
{
    return !b.empty() && b.pixels.size() == std::size_t(b.width) * std::size_t(b.height);
}

}  // namespace

GlyphChanges compareGlyphs(const Bitmap& current, const Bitmap& earlier, int imageCount)
{
    GlyphChanges out;
    const int count = imageCount >= 1 && imageCount <= 4 ? imageCount : 1;
    // Filled before the early return, so that even pictures that cannot be compared yield one
    // count, of 0, per image.
    out.changedPerImage.assign(std::size_t(count), 0);
    out.sizesDiffer = current.width != earlier.width || current.height != earlier.height;
    // The area then stays 0 x 0 with an empty mask, which agree with each other as changesPicture
    // requires.
    if (!whole(current) || !whole(earlier))
        return out;
    out.width = std::min(current.width, earlier.width);
    out.height = std::min(current.height, earlier.height);
    out.mask.assign(std::size_t(out.width) * std::size_t(out.height), false);
    // Taken from the current picture's full width, not the compared one, so a narrower earlier
    // picture does not shift the image borders.
    const int imageWidth = current.width / count;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Only the three colour bytes count; a difference in the top byte alone is no change.
            if ((current.at(x, y) & 0xFFFFFF) == (earlier.at(x, y) & 0xFFFFFF))
                continue;
            out.mask[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = true;
            ++out.changed;
            // Keeps the index below count and avoids dividing by 0 when there are fewer columns
            // than images. With 10 columns in 4 images of 2, a change in column 8 or 9 adds to the
            // total only.
            if (imageWidth > 0 && x < imageWidth * count)
                ++out.changedPerImage[std::size_t(x / imageWidth)];
        }
    return out;
}

std::string changedCountText(long long changed)
{
    if (changed == 0)
        return "No pixel changed";
    if (changed == 1)
        return "1 pixel changed";
    return std::to_string(changed) + " pixels changed";
}

std::string changesText(const GlyphChanges& changes)
{
    std::string text = changedCountText(changes.changed);
    if (changes.sizesDiffer)
        text += ", in the top-left " + std::to_string(changes.width) + " x " + std::to_string(changes.height) +
                " both have";
    return text;
}

std::string imageChangesText(const GlyphChanges& changes)
{
    std::string text;
    if (changes.changedPerImage.size() < 2)
        return text;
    for (std::size_t i = 0; i < changes.changedPerImage.size(); ++i) {
        std::string count = changedCountText(changes.changedPerImage[i]);
        // Lower case, because the words follow a colon here.
        if (changes.changedPerImage[i] == 0)
            count = "no pixel changed";
        text += (i ? "; image " : "Image ") + std::to_string(i) + ": " + count;
    }
    return text;
}

CellPicture changesPicture(const Bitmap& current, const GlyphChanges& changes)
{
    CellPicture out;
    // These tests keep differs within the mask and the compared area within the picture.
    if (!whole(current) || changes.mask.size() != std::size_t(changes.width) * std::size_t(changes.height) ||
        changes.width > current.width || changes.height > current.height)
        return out;
    out.width = current.width;
    out.height = current.height;
    out.pixels.resize(current.pixels.size());
    // `parts` - 1 parts of white to one of the colour, channel by channel.
    const auto veiled = [](Rgb c, unsigned parts) {
        Rgb v = 0;
        // A channel of 0x80 becomes (128 + 3 * 255) / 4 = 223 with 4 parts and 239 with 8. The
        // result is at most 255, so it cannot spill into the next channel.
        for (int shift = 0; shift <= 16; shift += 8)
            v |= (((c >> shift & 0xFF) + (parts - 1) * 0xFF) / parts) << shift;
        return v;
    };
    for (int y = 0; y < current.height; ++y)
        for (int x = 0; x < current.width; ++x) {
            // Must be tested before differs: the mask has no entries outside this area, and an x
            // past its width would land in another row or past the end.
            const bool compared = x < changes.width && y < changes.height;
            Rgb c = 0;
            if (compared && changes.differs(x, y))
                c = kChangeMark;
            else
                c = veiled(current.at(x, y) & 0xFFFFFF, compared ? 4 : 8);
            out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = CellPicture::kPainted | c;
        }
    return out;
}

}  // namespace pixmoor
