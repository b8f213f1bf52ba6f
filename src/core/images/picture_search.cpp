// Looking for glyphs in a picture. Most glyphs of a folder hold some colour
// the picture does not, and are ruled out by the first such pixel; the rest
// are tried only where their rarest colour stands, and each try ends at the
// first pixel that differs.
#include "core/images/picture_search.h"

#include <algorithm>
#include <stdexcept>

namespace pixmoor {
namespace {

// Indexes a picture's pixels by colour and finds glyphs through that index. The constructor counts
// each colour in a hash table, turns the counts into offsets, and then writes the pixel numbers
// into places_ group by group. From then on find only reads these tables, so one index serves many
// glyphs. It picks the rarest opaque colour of the glyph's first image, lines that pixel up with
// each place of the colour, and compares the opaque pixels at growing scales until one place
// matches.
std::size_t hashOf(Rgb colour, std::size_t mask)
{
    // Fibonacci hashing spreads colours that differ in their low bits only.
    return std::size_t((std::uint64_t(colour) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// An opaque pixel of the glyph's first image, in glyph coordinates before scaling.
struct Pixel {
    int x;
    int y;
    Rgb colour;
};

}  // namespace

PictureIndex::PictureIndex(Bitmap picture) : picture_(std::move(picture))
{
    const std::size_t size = picture_.empty() ? 0 : std::size_t(picture_.width) * std::size_t(picture_.height);
    // The limit also keeps pixel numbers, offsets and counts within the 32 bits they are stored
    // in.
    if (!picture_.empty() && size > kMaxPicturePixels)
        throw std::length_error("picture too large to search");
    if (picture_.pixels.size() != size)
        throw std::invalid_argument("picture pixels do not match its size");

    // Count each colour, growing the table to keep it at most half full.
    table_.assign(1024, Places{});
    std::size_t used = 0;
    // Gives the slot holding the colour, or the empty slot where it belongs. The mask is taken
    // anew on each call because the table grows, and the probing ends because at least half the
    // slots are empty.
    auto slotOf = [this](Rgb colour) {
        const std::size_t mask = table_.size() - 1;
        std::size_t slot = hashOf(colour, mask);
        while (table_[slot].count != 0 && table_[slot].colour != colour)
            slot = (slot + 1) & mask;
        return slot;
    };
    for (const Rgb colour : picture_.pixels) {
        std::size_t slot = slotOf(colour);
        if (table_[slot].count == 0) {
            // The 513th colour would overfill 1024 slots, so the table doubles to 2048 first. A
            // new size means a new mask, so the old entries are placed again and the slot for this
            // colour is looked up again.
            if (2 * (used + 1) > table_.size()) {
                std::vector<Places> old(table_.size() * 2, Places{});
                old.swap(table_);
                for (const Places& entry : old)
                    if (entry.count != 0)
                        table_[slotOf(entry.colour)] = entry;
                slot = slotOf(colour);
            }
            table_[slot].colour = colour;
            ++used;
        }
        ++table_[slot].count;
    }

    // Each colour's group of places, filled in reading order.
    std::uint32_t offset = 0;
    // Groups follow one another in table order: counts 3, 0 and 2 give offsets 0, 3 and 3.
    for (Places& entry : table_) {
        entry.first = offset;
        offset += entry.count;
    }
    places_.resize(size);
    std::vector<std::uint32_t> filled(table_.size(), 0);
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t slot = slotOf(picture_.pixels[i]);
        // Going through the picture in ascending pixel numbers is what puts each group in reading
        // order, on which the order of answers in find depends.
        places_[table_[slot].first + filled[slot]++] = std::uint32_t(i);
    }
}

const PictureIndex::Places* PictureIndex::placesOf(Rgb colour) const
{
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = hashOf(colour, mask);; slot = (slot + 1) & mask) {
        const Places& entry = table_[slot];
        if (entry.count == 0)
            return nullptr;
        if (entry.colour == colour)
            return &entry;
    }
}

std::optional<PictureMatch> PictureIndex::find(const Bitmap& glyph, int imageCount) const
{
    const int count = std::clamp(imageCount, 1, 4);
    if (glyph.empty() || glyph.pixels.size() != std::size_t(glyph.width) * std::size_t(glyph.height))
        return std::nullopt;
    const int width = glyph.width / count;
    const int height = glyph.height;
    if (width <= 0 || picture_.empty())
        return std::nullopt;
    const Rgb key = glyph.at(0, height - 1);

    // Every opaque colour must stand somewhere in the picture; the rarest
    // one anchors the tries. Neighbouring pixels mostly share a colour, so
    // the last one looked up is kept.
    const Places* anchor = nullptr;
    int anchorX = 0, anchorY = 0;
    int left = width, top = height, right = -1, bottom = -1;
    Rgb lastColour = key;
    const Places* last = nullptr;
    for (int y = 0; y < height; ++y) {
        const Rgb* row = glyph.pixels.data() + std::size_t(y) * std::size_t(glyph.width);
        for (int x = 0; x < width; ++x) {
            const Rgb colour = row[x];
            if (colour == key)
                continue;
            // last is null only before the first opaque pixel, since a colour the picture lacks
            // ends the search at once.
            if (!last || colour != lastColour) {
                last = placesOf(colour);
                lastColour = colour;
                if (!last)
                    return std::nullopt;
            }
            if (!anchor || last->count < anchor->count) {
                anchor = last;
                anchorX = x;
                anchorY = y;
            }
            // The box round the opaque pixels, not the whole image, is what must fit in the
            // picture.
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (!anchor)
        return std::nullopt;

    std::vector<Pixel> opaque;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (const Rgb colour = glyph.at(x, y); colour != key)
                opaque.push_back({x, y, colour});

    const std::int64_t pictureWidth = picture_.width;
    const std::int64_t pictureHeight = picture_.height;
    const Rgb* pixels = picture_.pixels.data();
    for (int scale = 1; scale <= kMaxPictureScale; ++scale) {
        // A larger scale only makes the box larger, so the first one that does not fit ends the
        // search.
        if (std::int64_t(right - left + 1) * scale > pictureWidth
            || std::int64_t(bottom - top + 1) * scale > pictureHeight)
            break;
        // Within one scale the anchor's offset is the same for each try, so taking its places in
        // reading order meets the topmost, then leftmost, match first.
        for (std::uint32_t i = anchor->first; i < anchor->first + anchor->count; ++i) {
            const std::int64_t at = places_[i];
            // The place is taken as the top-left pixel of the anchor's block. In a picture 100
            // wide, place 512 is (12, 5); with the anchor at (3, 1) and scale 2 the origin is (6,
            // 3).
            const std::int64_t originX = at % pictureWidth - std::int64_t(anchorX) * scale;
            const std::int64_t originY = at / pictureWidth - std::int64_t(anchorY) * scale;
            // The origin itself may be negative, but this test keeps the opaque blocks inside the
            // picture, so the row pointers below stay within its pixels.
            if (originX + std::int64_t(left) * scale < 0 || originY + std::int64_t(top) * scale < 0
                || originX + std::int64_t(right + 1) * scale > pictureWidth
                || originY + std::int64_t(bottom + 1) * scale > pictureHeight)
                continue;
            bool same = true;
            for (const Pixel& p : opaque) {
                const std::int64_t blockX = originX + std::int64_t(p.x) * scale;
                const std::int64_t blockY = originY + std::int64_t(p.y) * scale;
                for (int dy = 0; dy < scale && same; ++dy) {
                    const Rgb* row = pixels + (blockY + dy) * pictureWidth + blockX;
                    for (int dx = 0; dx < scale; ++dx) {
                        if (row[dx] != p.colour) {
                            same = false;
                            break;
                        }
                    }
                }
                if (!same)
                    break;
            }
            if (same)
                return PictureMatch{int(originX), int(originY), scale};
        }
    }
    return std::nullopt;
}

std::optional<PictureMatch> findInPicture(const Bitmap& picture, const Bitmap& glyph, int imageCount)
{
    // Copies and indexes the picture on each call; for several glyphs, build one PictureIndex and
    // call its find.
    return PictureIndex(picture).find(glyph, imageCount);
}

}  // namespace pixmoor
