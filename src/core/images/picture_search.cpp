// Looking for glyphs in a picture. Most glyphs of a folder hold some colour
// the picture does not, and are ruled out by the first such pixel. The rest
// are tried only where one of their pixels can stand: where two of its
// colours meet across or down when the glyph has such a pixel (in a large
// plain picture a meeting is rare where a colour is not), else where its
// rarest colour stands; each try ends at the first pixel that differs.
//
// The index lists only the pixels that begin a run across or down, so it is
// never larger than the picture, grouped by colour: for a picture of a few
// thousand colours at most, each colour's are counted and then written
// straight into their group; for more, they are sorted in place. The
// picture and the list are all it holds, and, but for a small table of
// colours, all it needs while it is made.
#include "core/images/picture_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace pixmoor {
namespace {

// An entry of the index: its kind above its pixel number.
constexpr int kPlaceBits = 24;
constexpr std::uint32_t kPlaceMask = (std::uint32_t(1) << kPlaceBits) - 1;
enum Kind : std::uint32_t { kBoth = 0, kAcross = 1, kDown = 2 };
static_assert(kMaxPicturePixels <= (std::size_t(1) << kPlaceBits), "a pixel number fits below the kind");

// While the index is sorted, the top six bits of an entry hold the digit of
// its colour that the pass is at, so that moving entries reads no pixel.
constexpr int kDigitShift = 26;
constexpr int kDigitBits = 6;
constexpr std::uint32_t kEntryMask = (std::uint32_t(1) << kDigitShift) - 1;
constexpr std::size_t kDigits = std::size_t(1) << kDigitBits;

constexpr bool isColour(Rgb value)
{
    return value <= 0x00FFFFFFu;
}

std::uint32_t placeOf(std::uint32_t entry)
{
    return entry & kPlaceMask;
}

std::uint32_t kindOf(std::uint32_t entry)
{
    return (entry & kEntryMask) >> kPlaceBits;
}

// Steps a binary search over n entries takes.
std::uint64_t searchSteps(std::size_t n)
{
    return std::uint64_t(std::bit_width(n)) + 1;
}

// Throws PictureIndex's own Stopped when stop is asked for, looked at after
// every so many entries or pixels.
class BuildCheck {
public:
    explicit BuildCheck(const std::stop_token& stop) : stop_(stop) {}

    template <class StoppedError>
    void done(std::size_t n)
    {
        since_ += n;
        if (since_ >= (std::size_t(1) << 16)) {
            since_ = 0;
            if (stop_.stop_requested())
                throw StoppedError{};
        }
    }

private:
    const std::stop_token& stop_;
    std::size_t since_ = 0;
};

// Sorts [first, last) by the colour of each entry's pixel, then by the
// entry (kind, then reading order): an in-place radix sort on six bits of
// the colour at a time, the highest first.
template <class StoppedError>
void sortByColour(std::uint32_t* first, std::uint32_t* last, int shift, const Rgb* pixels, BuildCheck& check)
{
    const std::size_t n = std::size_t(last - first);
    if (n < 48) {
        std::sort(first, last, [pixels](std::uint32_t a, std::uint32_t b) {
            const Rgb ca = pixels[placeOf(a)], cb = pixels[placeOf(b)];
            return ca != cb ? ca < cb : (a & kEntryMask) < (b & kEntryMask);
        });
        return;
    }
    std::array<std::size_t, kDigits> count{};
    for (std::uint32_t* p = first; p != last; ++p) {
        const std::uint32_t digit = (pixels[placeOf(*p)] >> shift) & (kDigits - 1);
        *p = (*p & kEntryMask) | (digit << kDigitShift);
        ++count[digit];
    }
    std::array<std::size_t, kDigits + 1> start{};
    for (std::size_t d = 0; d < kDigits; ++d)
        start[d + 1] = start[d] + count[d];
    std::array<std::size_t, kDigits> next{};
    std::copy(start.begin(), start.end() - 1, next.begin());
    // Each entry goes to the next free place of its bucket, taking the one
    // that stood there on, until an entry of this bucket comes round.
    for (std::size_t d = 0; d < kDigits; ++d) {
        while (next[d] < start[d + 1]) {
            std::uint32_t entry = first[next[d]];
            std::size_t digit = entry >> kDigitShift;
            while (digit != d) {
                std::swap(entry, first[next[digit]++]);
                digit = entry >> kDigitShift;
            }
            first[next[d]++] = entry;
        }
    }
    check.done<StoppedError>(2 * n);
    for (std::size_t d = 0; d < kDigits; ++d) {
        std::uint32_t* from = first + start[d];
        std::uint32_t* to = first + start[d + 1];
        if (to - from < 2)
            continue;
        if (shift > 0)
            sortByColour<StoppedError>(from, to, shift - kDigitBits, pixels, check);
        else
            std::sort(from, to);  // one colour, one digit: by kind, then reading order
    }
}

std::size_t hashOf(Rgb colour, std::size_t slots)
{
    // Fibonacci hashing spreads colours that differ in their low bits only.
    return std::size_t((std::uint64_t(colour) * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

// The colours of a picture that has few, each with the number of its places
// of each kind and, once laid out, where the next of each goes: with so few,
// the places are written straight into their groups, in reading order, and
// nothing is sorted. Given up, and its memory with it, past kMost colours.
class FewColours {
public:
    static constexpr std::size_t kMost = 4096;

    bool many() const { return many_; }

    void add(Rgb colour, std::uint32_t kind)
    {
        if (many_)
            return;
        if (table_.empty())
            table_.resize(64);
        std::size_t slot = slotOf(colour);
        if (!table_[slot].used) {
            if (2 * (used_ + 1) > table_.size()) {
                if (table_.size() >= 2 * kMost) {
                    many_ = true;
                    std::vector<Slot>().swap(table_);
                    return;
                }
                std::vector<Slot> old(table_.size() * 2);
                old.swap(table_);
                for (const Slot& s : old)
                    if (s.used)
                        table_[slotOf(s.colour)] = s;
                slot = slotOf(colour);
            }
            table_[slot].used = true;
            table_[slot].colour = colour;
            ++used_;
        }
        ++table_[slot].at[kind];
    }

    // Turns the counts into the first place of each group: colours
    // ascending, each by kind.
    void layOut()
    {
        std::vector<Slot*> byColour;
        for (Slot& s : table_)
            if (s.used)
                byColour.push_back(&s);
        std::sort(byColour.begin(), byColour.end(), [](const Slot* a, const Slot* b) { return a->colour < b->colour; });
        std::uint32_t offset = 0;
        for (Slot* s : byColour) {
            for (std::uint32_t& at : s->at) {
                const std::uint32_t count = at;
                at = offset;
                offset += count;
            }
        }
    }

    // Where the next place of this colour and kind goes, once laid out.
    std::uint32_t& next(Rgb colour, std::uint32_t kind) { return table_[slotOf(colour)].at[kind]; }

private:
    struct Slot {
        Rgb colour = 0;
        bool used = false;
        std::array<std::uint32_t, 3> at{};  // a count, then a place
    };

    std::size_t slotOf(Rgb colour) const
    {
        std::size_t slot = hashOf(colour, table_.size());
        while (table_[slot].used && table_[slot].colour != colour)
            slot = (slot + 1) & (table_.size() - 1);
        return slot;
    }

    std::vector<Slot> table_;
    std::size_t used_ = 0;
    bool many_ = false;
};

// Whether the picture is made of blocks of `pitch` along one direction:
// repeats[i] says that line i equals line i - 1 all along, and some grid
// offset leaves every line that begins no block a repeat.
bool madeOfBlocks(const std::vector<char>& repeats, int pitch)
{
    for (int offset = 0; offset < pitch; ++offset) {
        bool whole = true;
        for (std::size_t i = 1; i < repeats.size() && whole; ++i)
            if ((i + std::size_t(pitch - offset)) % std::size_t(pitch) != 0 && !repeats[i])
                whole = false;
        if (whole)
            return true;
    }
    return false;
}

}  // namespace

bool betterMatch(const PictureMatch& a, const PictureMatch& b, int pixelSize)
{
    if (a.pixels != b.pixels)
        return a.pixels > b.pixels;
    const bool aOwn = a.scale == pixelSize;
    const bool bOwn = b.scale == pixelSize;
    if (aOwn != bOwn)
        return aOwn;
    return a.scale < b.scale;
}

SearchWork::SearchWork(std::stop_token stop, std::uint64_t steps) : stop_(std::move(stop)), limit_(steps) {}

void SearchWork::check()
{
    if (onCheck)
        onCheck(spent_);
    if (stop_.stop_requested())
        stopped_ = true;
    if (spent_ > limit_)
        exhausted_ = true;
    ended_ = stopped_ || exhausted_;
    const std::uint64_t later = spent_ + kStepsBetweenChecks;
    nextCheck_ = limit_ < later ? std::max(limit_ + 1, spent_ + 1) : later;
}

PictureIndex::PictureIndex(Bitmap picture) : PictureIndex(std::move(picture), std::stop_token{}) {}

std::optional<PictureIndex> PictureIndex::make(Bitmap picture, std::stop_token stop)
{
    try {
        return PictureIndex(std::move(picture), stop);
    } catch (const Stopped&) {
        return std::nullopt;
    }
}

PictureIndex::PictureIndex(Bitmap picture, const std::stop_token& stop) : picture_(std::move(picture))
{
    const std::size_t size = picture_.empty() ? 0 : std::size_t(picture_.width) * std::size_t(picture_.height);
    if (!picture_.empty() && size > kMaxPicturePixels)
        throw std::length_error("picture too large to search");
    if (picture_.pixels.size() != size)
        throw std::invalid_argument("picture pixels do not match its size");
    if (size == 0)
        return;

    const std::size_t width = std::size_t(picture_.width);
    const Rgb* pixels = picture_.pixels.data();
    BuildCheck check(stop);
    // Calls listed(entry) for each pixel that begins a run across or down,
    // in reading order; notes the columns and rows that repeat the one before.
    std::vector<char> columnRepeats(width, 1);
    std::vector<char> rowRepeats(std::size_t(picture_.height), 1);
    const auto eachListed = [&](auto&& listed) {
        for (std::size_t y = 0; y < std::size_t(picture_.height); ++y) {
            const Rgb* row = pixels + y * width;
            const Rgb* above = y > 0 ? row - width : nullptr;
            bool same = y > 0;
            for (std::size_t x = 0; x < width; ++x) {
                const Rgb colour = row[x];
                const bool across = x == 0 || row[x - 1] != colour;
                const bool down = !above || above[x] != colour;
                if (across && x > 0)
                    columnRepeats[x] = 0;
                if (down)
                    same = false;
                if ((across || down) && isColour(colour))
                    listed(std::uint32_t(across && down ? kBoth : across ? kAcross : kDown) << kPlaceBits
                           | std::uint32_t(y * width + x));
            }
            rowRepeats[y] = same ? 1 : 0;
            check.done<Stopped>(width);
        }
    };

    std::size_t listed = 0;
    FewColours few;
    eachListed([&](std::uint32_t entry) {
        ++listed;
        few.add(pixels[placeOf(entry)], kindOf(entry));
    });
    places_.resize(listed);
    std::size_t presentBits = std::max<std::size_t>(4096, std::bit_ceil(listed) * 8);
    presentBits = std::min<std::size_t>(presentBits, std::size_t(1) << 20);
    present_.assign(presentBits / 64, 0);
    const auto present = [&](Rgb colour) {
        const std::size_t bit = hashOf(colour, presentBits);
        present_[bit / 64] |= std::uint64_t(1) << (bit % 64);
    };
    if (!few.many()) {
        few.layOut();
        eachListed([&](std::uint32_t entry) {
            const Rgb colour = pixels[placeOf(entry)];
            places_[few.next(colour, kindOf(entry))++] = entry;
            present(colour);
        });
    } else {
        std::size_t k = 0;
        eachListed([&](std::uint32_t entry) {
            places_[k++] = entry;
            present(pixels[placeOf(entry)]);
        });
        sortByColour<Stopped>(places_.data(), places_.data() + places_.size(), 24 - kDigitBits, pixels, check);
    }
    for (std::uint32_t& entry : places_)
        entry &= kEntryMask;

    for (int pitch = kMaxPictureScale; pitch >= 2; --pitch) {
        if (madeOfBlocks(columnRepeats, pitch) && madeOfBlocks(rowRepeats, pitch)) {
            pixelSize_ = pitch;
            break;
        }
    }
}

std::size_t PictureIndex::bytes() const
{
    return sizeof(*this) + picture_.pixels.capacity() * sizeof(Rgb) + places_.capacity() * sizeof(std::uint32_t)
           + present_.capacity() * sizeof(std::uint64_t);
}

bool PictureIndex::mayHold(Rgb colour) const
{
    if (present_.empty())
        return false;
    const std::size_t bit = hashOf(colour, present_.size() * 64);
    return (present_[bit / 64] >> (bit % 64)) & 1;
}

std::optional<PictureIndex::Places> PictureIndex::placesOf(Rgb colour, SearchWork& work) const
{
    if (!isColour(colour) || !mayHold(colour))
        return std::nullopt;
    const Rgb* pixels = picture_.pixels.data();
    const auto begin = places_.begin();
    const auto end = places_.end();
    const auto first = std::partition_point(begin, end, [&](std::uint32_t e) { return pixels[placeOf(e)] < colour; });
    work.take(searchSteps(places_.size()));
    if (first == end || pixels[placeOf(*first)] != colour)
        return std::nullopt;
    const auto last = std::partition_point(first, end, [&](std::uint32_t e) { return pixels[placeOf(e)] == colour; });
    const auto across = std::partition_point(first, last, [](std::uint32_t e) { return kindOf(e) < kAcross; });
    const auto down = std::partition_point(across, last, [](std::uint32_t e) { return kindOf(e) < kDown; });
    work.take(3 * searchSteps(places_.size()));
    const auto at = [begin](auto it) { return std::size_t(it - begin); };
    return Places{{at(first), at(across)}, {at(across), at(down)}, {at(down), at(last)}};
}

// A glyph's first image made ready for the tries: its opaque pixels in the
// order they are compared, the box round them, and the pixel whose block the
// tries start from with the places where that block can begin.
struct PictureIndex::Glyph {
    struct Pixel {
        int x;
        int y;
        Rgb colour;
    };
    std::vector<Pixel> opaque;
    int left = 0, top = 0, right = -1, bottom = -1;

    int anchorX = 0, anchorY = 0;
    Rgb anchorColour = 0;
    // The anchor's left and upper neighbours, where they are opaque in
    // another colour: its block then begins a run across or down.
    std::optional<Rgb> leftColour, topColour;
    // The index entries that can be the anchor block's top-left pixel, in
    // two lists, each in reading order; without a neighbour to pin it, the
    // runs across that those entries begin.
    Range first, second;
};

std::vector<PictureMatch> PictureIndex::findEachScale(const Bitmap& glyphBitmap, int imageCount,
                                                      SearchWork& work) const
{
    std::vector<PictureMatch> found;
    const int count = std::clamp(imageCount, 1, 4);
    if (glyphBitmap.empty() || picture_.empty()
        || glyphBitmap.pixels.size() != std::size_t(glyphBitmap.width) * std::size_t(glyphBitmap.height))
        return found;
    const int width = glyphBitmap.width / count;
    const int height = glyphBitmap.height;
    if (width <= 0)
        return found;
    const Rgb key = glyphBitmap.at(0, height - 1);

    // Every opaque colour must stand somewhere in the picture; each is
    // looked up once. Neighbouring pixels mostly share a colour, so the last
    // one looked up is kept.
    struct Colour {
        Rgb colour;
        Places places;
    };
    std::vector<Colour> colours;
    std::unordered_map<Rgb, std::uint32_t> numberOf;
    Glyph glyph;
    glyph.left = width;
    glyph.top = height;
    std::vector<std::uint32_t> colourOf;  // for each opaque pixel, into colours
    std::uint32_t last = 0;
    for (int y = 0; y < height; ++y) {
        if (!work.take(std::uint64_t(width)))
            return found;
        const Rgb* row = glyphBitmap.pixels.data() + std::size_t(y) * std::size_t(glyphBitmap.width);
        for (int x = 0; x < width; ++x) {
            const Rgb colour = row[x];
            if (colour == key)
                continue;
            if (colours.empty() || colour != colours[last].colour) {
                const auto [it, added] = numberOf.try_emplace(colour, std::uint32_t(colours.size()));
                if (added) {
                    const std::optional<Places> places = placesOf(colour, work);
                    if (!places)
                        return found;
                    colours.push_back({colour, *places});
                }
                last = it->second;
            }
            glyph.opaque.push_back({x, y, colour});
            colourOf.push_back(last);
            glyph.left = std::min(glyph.left, x);
            glyph.right = std::max(glyph.right, x);
            glyph.top = std::min(glyph.top, y);
            glyph.bottom = std::max(glyph.bottom, y);
        }
    }
    if (glyph.opaque.empty() || glyph.right - glyph.left + 1 > picture_.width
        || glyph.bottom - glyph.top + 1 > picture_.height)
        return found;

    // The anchor: the pixel whose block can begin at the fewest places. A
    // pixel with an opaque neighbour of another colour to its left or above
    // begins a run there, and the index lists those places apart; any other
    // can stand on every pixel of its colour, which are counted, as far as
    // they need be, along the runs their listed places begin.
    const auto opaqueAt = [&](int x, int y) -> std::optional<Rgb> {
        const Rgb colour = glyphBitmap.at(x, y);
        return colour == key ? std::nullopt : std::optional<Rgb>(colour);
    };
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::vector<char> pinned(glyph.opaque.size(), 0);
    for (std::size_t i = 0; i < glyph.opaque.size(); ++i) {
        const Glyph::Pixel& p = glyph.opaque[i];
        const Places& places = colours[colourOf[i]].places;
        const std::optional<Rgb> left = p.x > 0 ? opaqueAt(p.x - 1, p.y) : std::nullopt;
        const std::optional<Rgb> up = p.y > 0 ? opaqueAt(p.x, p.y - 1) : std::nullopt;
        const bool byLeft = left && *left != p.colour;
        const bool byTop = up && *up != p.colour;
        if (!byLeft && !byTop)
            continue;
        pinned[i] = 1;
        const Range first = places.both;
        const Range second = byLeft && byTop ? Range{} : byLeft ? places.across : places.down;
        if (first.size() + second.size() < best) {
            best = first.size() + second.size();
            glyph.anchorX = p.x;
            glyph.anchorY = p.y;
            glyph.anchorColour = p.colour;
            glyph.leftColour = byLeft ? left : std::nullopt;
            glyph.topColour = byTop ? up : std::nullopt;
            glyph.first = first;
            glyph.second = second;
        }
    }
    const std::size_t pictureWidth = std::size_t(picture_.width);
    const Rgb* pixels = picture_.pixels.data();
    const auto anchorOn = [&](std::uint32_t number) {
        const Colour& c = colours[number];
        const std::size_t i = std::size_t(std::find(colourOf.begin(), colourOf.end(), number) - colourOf.begin());
        glyph.anchorX = glyph.opaque[i].x;
        glyph.anchorY = glyph.opaque[i].y;
        glyph.anchorColour = c.colour;
        glyph.leftColour.reset();
        glyph.topColour.reset();
        glyph.first = c.places.both;
        glyph.second = c.places.across;
    };
    const auto runsOf = [](const Places& places) { return places.both.size() + places.across.size(); };
    if (best == std::numeric_limits<std::size_t>::max()) {
        // Nothing pins a pixel: the colour that begins the fewest runs.
        std::uint32_t fewest = 0;
        for (std::uint32_t n = 1; n < colours.size(); ++n)
            if (runsOf(colours[n].places) < runsOf(colours[fewest].places))
                fewest = n;
        anchorOn(fewest);
    } else {
        // A rare colour may stand on fewer pixels than the best meeting of
        // two: its pixels are counted, run by run, no further than that.
        std::size_t counted = 0;
        for (std::uint32_t n = 0; n < colours.size(); ++n) {
            const Colour& c = colours[n];
            if (runsOf(c.places) >= best)
                continue;
            std::size_t many = 0;
            bool whole = true;
            for (const Range range : {c.places.both, c.places.across}) {
                for (std::size_t e = range.first; e < range.last && whole; ++e) {
                    if (many >= best || counted >= best) {
                        whole = false;
                        break;
                    }
                    const std::size_t at = placeOf(places_[e]);
                    const Rgb* row = pixels + at / pictureWidth * pictureWidth;
                    std::size_t x = at % pictureWidth;
                    const std::size_t from = x;
                    while (x < pictureWidth && row[x] == c.colour)
                        ++x;
                    many += x - from;
                    counted += 1 + x - from;
                    if (!work.take(1 + x - from))
                        return found;
                }
            }
            if (whole && many < best) {
                best = many;
                anchorOn(n);
            }
        }
    }

    // Compared first: pixels where colours meet, which a plain picture
    // rarely repeats, then the rarest colours; in reading order within each.
    std::vector<std::uint32_t> rank(colours.size());
    {
        std::vector<std::uint32_t> byCount(colours.size());
        for (std::uint32_t n = 0; n < byCount.size(); ++n)
            byCount[n] = n;
        std::stable_sort(byCount.begin(), byCount.end(), [&](std::uint32_t a, std::uint32_t b) {
            return colours[a].places.size() < colours[b].places.size();
        });
        for (std::uint32_t r = 0; r < byCount.size(); ++r)
            rank[byCount[r]] = r;
    }
    const std::size_t buckets = 2 * colours.size();
    std::vector<std::size_t> start(buckets + 1, 0);
    const auto bucketOf = [&](std::size_t i) { return (pinned[i] ? 0 : colours.size()) + rank[colourOf[i]]; };
    for (std::size_t i = 0; i < glyph.opaque.size(); ++i)
        ++start[bucketOf(i) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        start[b + 1] += start[b];
    std::vector<Glyph::Pixel> ordered(glyph.opaque.size());
    for (std::size_t i = 0; i < glyph.opaque.size(); ++i)
        ordered[start[bucketOf(i)]++] = glyph.opaque[i];
    glyph.opaque = std::move(ordered);
    if (!work.take(glyph.opaque.size()))
        return found;

    for (int scale = 1; scale <= kMaxPictureScale && !work.ended(); ++scale) {
        if (std::int64_t(glyph.right - glyph.left + 1) * scale > picture_.width
            || std::int64_t(glyph.bottom - glyph.top + 1) * scale > picture_.height)
            break;
        findAtScale(glyph, scale, work, found);
    }
    return found;
}

void PictureIndex::findAtScale(const Glyph& glyph, int scale, SearchWork& work, std::vector<PictureMatch>& out) const
{
    const std::int64_t width = picture_.width;
    const std::int64_t height = picture_.height;
    const Rgb* pixels = picture_.pixels.data();
    const std::int64_t s = scale;
    // Where the anchor block's top-left pixel may lie for every opaque block to be inside.
    const std::int64_t minX = (glyph.anchorX - glyph.left) * s;
    const std::int64_t maxX = width - (glyph.right + 1 - glyph.anchorX) * s;
    const std::int64_t minY = (glyph.anchorY - glyph.top) * s;
    const std::int64_t maxY = height - (glyph.bottom + 1 - glyph.anchorY) * s;
    const bool pinned = glyph.leftColour || glyph.topColour;

    const auto tryAt = [&](std::int64_t x, std::int64_t y) {
        const std::int64_t originX = x - glyph.anchorX * s;
        const std::int64_t originY = y - glyph.anchorY * s;
        if (!holds(glyph, originX, originY, scale, work))
            return false;
        out.push_back(PictureMatch{int(originX), int(originY), scale,
                                   std::uint64_t(glyph.opaque.size()) * std::uint64_t(s * s)});
        return true;
    };

    // The two lists merged in reading order, from the first row the anchor may stand on.
    const auto firstFrom = [&](Range range) {
        const std::uint32_t from = std::uint32_t(minY * width);
        const auto begin = places_.begin() + std::ptrdiff_t(range.first);
        const auto end = places_.begin() + std::ptrdiff_t(range.last);
        return std::size_t(std::partition_point(begin, end, [from](std::uint32_t e) { return placeOf(e) < from; })
                           - places_.begin());
    };
    std::size_t a = firstFrom(glyph.first);
    std::size_t b = firstFrom(glyph.second);
    if (!work.take(2 * searchSteps(places_.size())))
        return;
    // The row is worked out again only when a place is past it.
    std::uint32_t rowStart = 0, nextRow = 0;
    std::int64_t y = -1;
    while (a < glyph.first.last || b < glyph.second.last) {
        std::uint32_t place;
        if (b >= glyph.second.last || (a < glyph.first.last && placeOf(places_[a]) < placeOf(places_[b])))
            place = placeOf(places_[a++]);
        else
            place = placeOf(places_[b++]);
        if (place >= nextRow) {
            y = std::int64_t(place / std::uint32_t(width));
            rowStart = std::uint32_t(y * width);
            nextRow = rowStart + std::uint32_t(width);
            if (y > maxY)
                return;
        }
        const std::int64_t x = std::int64_t(place - rowStart);
        // A place costs a few compares' time.
        if (!work.take(4))
            return;
        if (pinned) {
            if (x < minX || x > maxX)
                continue;
            if (glyph.leftColour && pixels[place - 1] != *glyph.leftColour)
                continue;
            if (glyph.topColour && pixels[place - std::uint32_t(width)] != *glyph.topColour)
                continue;
            if (tryAt(x, y))
                return;
            continue;
        }
        // Every pixel of the run the place begins on which a whole block of
        // the anchor's colour can stand.
        std::int64_t end = x;
        const Rgb* row = pixels + y * width;
        while (end < width && row[end] == glyph.anchorColour)
            ++end;
        if (!work.take(std::uint64_t(end - x)))
            return;
        for (std::int64_t at = std::max(x, minX); at <= std::min(end - s, maxX); ++at) {
            if (!work.take(1))
                return;
            if (tryAt(at, y))
                return;
        }
    }
}

bool PictureIndex::holds(const Glyph& glyph, std::int64_t originX, std::int64_t originY, int scale,
                         SearchWork& work) const
{
    const std::int64_t width = picture_.width;
    const Rgb* pixels = picture_.pixels.data();
    std::uint64_t compared = 0;
    for (const Glyph::Pixel& p : glyph.opaque) {
        const Rgb* block = pixels + (originY + std::int64_t(p.y) * scale) * width + originX + std::int64_t(p.x) * scale;
        for (int dy = 0; dy < scale; ++dy) {
            const Rgb* row = block + dy * width;
            for (int dx = 0; dx < scale; ++dx) {
                ++compared;
                if (row[dx] != p.colour) {
                    work.take(compared);
                    return false;
                }
            }
        }
        if (compared >= 4096) {
            if (!work.take(compared))
                return false;
            compared = 0;
        }
    }
    work.take(compared);
    return true;
}

std::optional<PictureMatch> PictureIndex::find(const Bitmap& glyph, int imageCount, SearchWork& work) const
{
    std::optional<PictureMatch> best;
    for (const PictureMatch& match : findEachScale(glyph, imageCount, work))
        if (!best || betterMatch(match, *best, pixelSize_))
            best = match;
    return best;
}

std::optional<PictureMatch> PictureIndex::find(const Bitmap& glyph, int imageCount) const
{
    SearchWork work;
    return find(glyph, imageCount, work);
}

std::optional<PictureMatch> findInPicture(const Bitmap& picture, const Bitmap& glyph, int imageCount)
{
    // Copies and indexes the picture on each call; for several glyphs, build one PictureIndex and
    // call its find.
    return PictureIndex(picture).find(glyph, imageCount);
}

}  // namespace pixmoor
