// Twins and near twins among a folder's glyphs.
//
// A look is boiled down to the pixels it draws, each as its place in the
// cell and its value: a colour of the glyph, or one of the three button
// colours (face, highlight, shadow), which the disabled look draws. The
// pressed and selected looks' places are taken one pixel back up and left,
// where they are drawn from, so an image they draw as the up look draws it
// gives the same pixels. A key colour's value is never part of a look: only
// which pixels it leaves undrawn.
//
// The disabled look leaves undrawn the pixels that match its own bottom-left
// pixel, after the button colours are put in. Where that pixel is a button
// colour, or the look draws one, which colour it is decides what else is
// left undrawn under some button colours (a glyph colour that happens to be
// the face colour), so it is then part of the look.
//
// The cells are drawn by drawButtonCell with three colours the glyph does
// not hold standing for the button colours, which tells them from the
// glyph's own. An image of at most 32 x 32 pixels is drawn whole in every
// look, at a place given by its size alone: its looks are then read from the
// bitmap directly, by the same rules, which costs a fraction of the drawing
// and gives the same key (looksKeyAsDrawn is the reference).
#include "core/images/glyph_twins.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <numeric>
#include <stdexcept>

#include "core/images/glyph_drawing.h"
#include "core/images/glyph_scan.h"

namespace pixmoor {
namespace {

constexpr Rgb kColour = 0x00FFFFFFu;
constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kGrey = rgb(128, 128, 128);
constexpr Rgb kBlack = rgb(0, 0, 0);

// A drawn pixel's value: a glyph colour, or a button colour.
constexpr std::uint32_t kGlyphColour = 1u << 24;
constexpr std::uint32_t kFace = 2u << 24;
constexpr std::uint32_t kHighlight = 3u << 24;
constexpr std::uint32_t kShadow = 4u << 24;

constexpr bool buttonColour(std::uint32_t value)
{
    return value >= kFace;
}

// The largest image every look draws whole: the cell's inner area, which
// the pressed and selected looks' offset of one pixel still fits in.
constexpr int kWholeSide = kTwinCellSide - 2;

constexpr std::uint64_t fmix64(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    k ^= k >> 33;
    return k;
}

// The pixels one look draws, in the cell's row order, folded into four
// lanes taken in turn so that no pixel waits for the one before it. Each
// step is one-to-one on its lane, so no two looks are made alike by a step.
class LookDigest {
public:
    void add(int x, int y, std::uint32_t value)
    {
        const std::uint64_t place = std::uint64_t((y + 1) * (kTwinCellSide + 2) + (x + 1));
        std::uint64_t& lane = lanes_[count_ & 3];
        lane = std::rotl((lane ^ ((place << 32) | value)) * 0x9E3779B97F4A7C15ull, 29);
        ++count_;
        buttonColours_ = buttonColours_ || buttonColour(value);
    }

    bool empty() const { return count_ == 0; }
    bool drawsButtonColours() const { return buttonColours_; }
    std::uint64_t count() const { return count_; }
    std::uint64_t lane(int i) const { return lanes_[std::size_t(i)]; }

private:
    std::array<std::uint64_t, 4> lanes_{0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                        0x082EFA98EC4E6C89ull};
    std::uint64_t count_ = 0;
    bool buttonColours_ = false;
};

// A few words folded into 128 bits.
class Digest {
public:
    void add(std::uint64_t word)
    {
        a_ = fmix64(a_ ^ word) + 0x9E3779B97F4A7C15ull;
        b_ = fmix64(b_ + std::rotl(word, 31)) ^ a_;
    }
    std::array<std::uint64_t, 2> value() const { return {fmix64(a_ ^ std::rotl(b_, 17)), fmix64(b_ + a_)}; }

private:
    std::uint64_t a_ = 0x452821E638D01377ull;
    std::uint64_t b_ = 0xBE5466CF34E90C6Cull;
};

enum Look { kUp, kDisabled, kPressed, kSelected };
constexpr ButtonLook kButtonLooks[] = {ButtonLook::Up, ButtonLook::Disabled, ButtonLook::Pressed,
                                       ButtonLook::Selected};

// The value the disabled look of a strip of two or more images gives a
// colour of its image 1; as the drawing applies the three rules, the
// transparent colour wins where it is white or grey too.
std::uint32_t recoloured(Rgb c, Rgb transparent)
{
    if (c == transparent)
        return kFace;
    if (c == kWhite)
        return kHighlight;
    if (c == kGrey)
        return kShadow;
    return kGlyphColour | c;
}

struct Strip {
    const Bitmap& glyph;
    int count;
    int width;  // of an image

    Rgb at(int x, int y) const { return glyph.pixels[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)] & kColour; }
    Rgb bottomLeft(int image) const { return at(image * width, glyph.height - 1); }
};

// The value the disabled look leaves undrawn: its bottom-left pixel's.
std::uint32_t disabledKey(const Strip& strip)
{
    if (strip.count >= 2)
        return recoloured(strip.bottomLeft(1), strip.bottomLeft(0));
    // The embossed silhouette's corner: shadow on a black pixel, else face
    // (no pixel lies up and left of it).
    return strip.bottomLeft(0) == kBlack ? kShadow : kFace;
}

bool drawable(const Bitmap& glyph, int imageCount)
{
    return !glyph.empty() && glyph.pixels.size() == std::size_t(glyph.width) * std::size_t(glyph.height) &&
           glyph.width / imageCount > 0;
}

// The key of the four looks' digests.
LooksKey keyOf(int imageCount, const std::array<LookDigest, 4>& looks, std::uint32_t disabledKeyValue)
{
    Digest digest;
    digest.add(std::uint64_t(imageCount));
    for (const LookDigest& look : looks) {
        digest.add(look.count());
        for (int i = 0; i < 4; ++i)
            digest.add(look.lane(i));
    }
    const LookDigest& disabled = looks[kDisabled];
    if (!disabled.empty() && (buttonColour(disabledKeyValue) || disabled.drawsButtonColours()))
        digest.add(disabledKeyValue | (std::uint64_t(1) << 40));
    return {imageCount, digest.value()};
}

// An image of the strip as the up, pressed and selected looks draw it, at
// (left, top) of the cell, in the look's digest.
void addAsIs(LookDigest& look, const Strip& strip, int image, int left, int top)
{
    const Rgb key = strip.bottomLeft(image);
    for (int y = 0; y < strip.glyph.height; ++y)
        for (int x = 0; x < strip.width; ++x)
            if (const Rgb c = strip.at(image * strip.width + x, y); c != key)
                look.add(left + x, top + y, kGlyphColour | c);
}

void addDisabled(LookDigest& look, const Strip& strip, std::uint32_t key, int left, int top)
{
    const Rgb transparent = strip.bottomLeft(0);
    for (int y = 0; y < strip.glyph.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            std::uint32_t value;
            if (strip.count >= 2) {
                value = recoloured(strip.at(strip.width + x, y), transparent);
            } else if (strip.at(x, y) == kBlack) {
                // The shadow is painted over the highlight copy.
                value = kShadow;
            } else {
                value = x > 0 && y > 0 && strip.at(x - 1, y - 1) == kBlack ? kHighlight : kFace;
            }
            if (value != key)
                look.add(left + x, top + y, value);
        }
    }
}

// The looks of an image that every look draws whole, from the bitmap.
LooksKey wholeImageKey(const Strip& strip)
{
    // Placed as a cell places it, centred in the inner area.
    const int left = 1 + (kWholeSide - strip.width + 1) / 2;
    const int top = 1 + (kWholeSide - strip.glyph.height + 1) / 2;
    const std::uint32_t key = disabledKey(strip);
    std::array<LookDigest, 4> looks;
    addAsIs(looks[kUp], strip, 0, left, top);
    addDisabled(looks[kDisabled], strip, key, left, top);
    const int pressed = imageOfLook(strip.count, ButtonLook::Pressed);
    const int selected = imageOfLook(strip.count, ButtonLook::Selected);
    if (pressed == 0)
        looks[kPressed] = looks[kUp];
    else
        addAsIs(looks[kPressed], strip, pressed, left, top);
    if (selected == 0)
        looks[kSelected] = looks[kUp];
    else
        addAsIs(looks[kSelected], strip, selected, left, top);
    return keyOf(strip.count, looks, key);
}

// Three colours that no pixel of the glyph has; nothing when it has them all.
std::optional<std::array<Rgb, 3>> absentColours(const Bitmap& glyph)
{
    // Usually found by the top twelve bits alone: a glyph has far fewer than
    // 4,096 colours.
    std::bitset<4096> used;
    for (Rgb p : glyph.pixels)
        used.set((p & kColour) >> 12);
    std::array<Rgb, 3> found{};
    std::size_t n = 0;
    for (std::size_t high = 0; high < used.size() && n < found.size(); ++high)
        if (!used[high])
            found[n++] = Rgb(high << 12);
    if (n == found.size())
        return found;
    std::vector<Rgb> colours;
    colours.reserve(glyph.pixels.size());
    for (Rgb p : glyph.pixels)
        colours.push_back(p & kColour);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    n = 0;
    Rgb next = 0;
    for (Rgb c : colours) {
        while (next < c && n < found.size())
            found[n++] = next++;
        if (n == found.size())
            return found;
        next = c + 1;
    }
    while (next <= kColour && n < found.size())
        found[n++] = next++;
    if (n < found.size())
        return std::nullopt;
    return found;
}

// A drawn cell's pixel as a look's value; 0 for what the glyph does not
// draw (the frame and checkerboard of the pressed and selected looks).
std::uint32_t valueOf(std::uint32_t pixel, const ButtonColors& stand, bool disabled)
{
    if ((pixel & CellPicture::kPainted) == 0)
        return 0;
    const Rgb c = pixel & kColour;
    std::uint32_t value = kGlyphColour | c;
    if (c == stand.face)
        value = kFace;
    else if (c == stand.highlight)
        value = kHighlight;
    else if (c == stand.shadow)
        value = kShadow;
    if (buttonColour(value) && !disabled)
        return 0;
    return value;
}

// An up look's painted part and its place, for finding looks alike to the
// pixel before any are compared.
std::uint64_t upLookDigest(const UpLook& look)
{
    Digest digest;
    digest.add((std::uint64_t(std::uint32_t(look.left)) << 32) | std::uint32_t(look.top));
    digest.add((std::uint64_t(std::uint32_t(look.width)) << 32) | std::uint32_t(look.height));
    for (std::uint32_t p : look.pixels)
        digest.add(p);
    return digest.value()[0];
}

// Entries linked into groups, each by the lowest entry of its group.
class Links {
public:
    explicit Links(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), std::size_t(0)); }

    std::size_t root(std::size_t i)
    {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void link(std::size_t a, std::size_t b)
    {
        a = root(a);
        b = root(b);
        if (a != b)
            parent_[std::max(a, b)] = std::min(a, b);
    }
    // The groups of more than one of `members`, entries in catalogue order.
    GlyphGroups groups(const std::vector<bool>& members)
    {
        std::vector<std::size_t> index(parent_.size(), SIZE_MAX);
        GlyphGroups groups;
        std::vector<std::size_t> sizes(parent_.size(), 0);
        for (std::size_t i = 0; i < parent_.size(); ++i)
            if (members[i])
                ++sizes[root(i)];
        for (std::size_t i = 0; i < parent_.size(); ++i) {
            if (!members[i])
                continue;
            const std::size_t r = root(i);
            if (sizes[r] < 2)
                continue;
            // The root is the group's lowest entry, so groups open in the
            // order of their first entries.
            if (index[r] == SIZE_MAX) {
                index[r] = groups.size();
                groups.emplace_back();
            }
            groups[index[r]].push_back(i);
        }
        return groups;
    }

private:
    std::vector<std::size_t> parent_;
};

// Asked every so many comparisons while near twins are paired.
constexpr unsigned kPairsBetweenAsks = 4096;

// The near twins of one image count and image size, linked.
bool linkNearTwins(const std::vector<std::optional<UpLook>>& looks, std::vector<std::size_t> members, int most,
                   Links& links, const KeepSearching& keepSearching, std::size_t done)
{
    unsigned untilAsked = kPairsBetweenAsks;
    const auto goOn = [&] {
        if (--untilAsked > 0)
            return true;
        untilAsked = kPairsBetweenAsks;
        return !keepSearching || keepSearching(done);
    };
    const auto look = [&](std::size_t entry) -> const UpLook& { return *looks[entry]; };

    // Looks alike to the pixel first: one of each stands for the rest.
    std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
        return look(a).digest != look(b).digest ? look(a).digest < look(b).digest : a < b;
    });
    std::vector<std::size_t> distinct;
    for (std::size_t i = 0; i < members.size();) {
        std::size_t end = i;
        while (end < members.size() && look(members[end]).digest == look(members[i]).digest)
            ++end;
        const std::size_t first = distinct.size();
        for (std::size_t j = i; j < end; ++j) {
            bool alike = false;
            for (std::size_t d = first; d < distinct.size() && !alike; ++d) {
                if (differingPixels(look(distinct[d]), look(members[j]), 0) == 0) {
                    links.link(distinct[d], members[j]);
                    alike = true;
                }
            }
            if (!alike)
                distinct.push_back(members[j]);
        }
        i = end;
    }
    if (most == 0 || distinct.size() < 2)
        return true;

    // Where any of them paints: beyond it they are all alike.
    int left = kTwinCellSide, top = kTwinCellSide, right = 0, bottom = 0;
    for (std::size_t entry : distinct) {
        const UpLook& l = look(entry);
        if (l.width == 0)
            continue;
        left = std::min(left, l.left);
        top = std::min(top, l.top);
        right = std::max(right, l.left + l.width);
        bottom = std::max(bottom, l.top + l.height);
    }
    const int areaWidth = std::max(0, right - left);
    const int area = areaWidth * std::max(0, bottom - top);
    if (most >= area) {
        for (std::size_t entry : distinct)
            links.link(distinct.front(), entry);
        return true;
    }

    // Two looks within `most` pixels of each other agree on one of most + 1
    // sets of the area's pixels at the least: the sets take every
    // (most + 1)th pixel, so that each spreads over the whole image. Only
    // the looks that agree on a set are compared.
    const int sets = most + 1;
    std::vector<std::pair<std::uint64_t, std::size_t>> keyed(distinct.size());
    for (int set = 0; set < sets; ++set) {
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            const UpLook& l = look(distinct[i]);
            std::uint64_t h = 0x84CAA73B2A1F5D9Eull;
            for (int at = set; at < area; at += sets)
                h = std::rotl((h ^ l.at(left + at % areaWidth, top + at / areaWidth)) * 0x9E3779B97F4A7C15ull, 29);
            keyed[i] = {h, distinct[i]};
        }
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t i = 0; i < keyed.size();) {
            std::size_t end = i + 1;
            while (end < keyed.size() && keyed[end].first == keyed[i].first)
                ++end;
            for (std::size_t a = i; a < end; ++a) {
                for (std::size_t b = a + 1; b < end; ++b) {
                    if (!goOn())
                        return false;
                    const std::size_t x = keyed[a].second, y = keyed[b].second;
                    if (links.root(x) != links.root(y) && differingPixels(look(x), look(y), most) <= most)
                        links.link(x, y);
                }
            }
            i = end;
        }
    }
    return true;
}

}  // namespace

std::optional<LooksKey> looksKey(const Bitmap& glyph, int imageCount)
{
    if (imageCount < 1 || imageCount > kMaxImageCount)
        throw std::invalid_argument("button image count must be 1 to 4");
    if (!drawable(glyph, imageCount))
        return keyOf(imageCount, {}, 0);
    const Strip strip{glyph, imageCount, glyph.width / imageCount};
    if (strip.width <= kWholeSide && glyph.height <= kWholeSide)
        return wholeImageKey(strip);
    return looksKeyAsDrawn(glyph, imageCount);
}

std::optional<LooksKey> looksKeyAsDrawn(const Bitmap& glyph, int imageCount)
{
    if (imageCount < 1 || imageCount > kMaxImageCount)
        throw std::invalid_argument("button image count must be 1 to 4");
    if (!drawable(glyph, imageCount))
        return keyOf(imageCount, {}, 0);
    const std::optional<std::array<Rgb, 3>> stand = absentColours(glyph);
    if (!stand)
        return std::nullopt;
    const ButtonColors colors{(*stand)[0], (*stand)[1], (*stand)[2]};
    std::array<LookDigest, 4> looks;
    for (int l = kUp; l <= kSelected; ++l) {
        const ButtonLook look = kButtonLooks[l];
        const CellPicture cell =
            drawButtonCell(glyph, imageCount, look, false, kTwinCellSide, kTwinCellSide, colors);
        const int shift = look == ButtonLook::Pressed || look == ButtonLook::Selected ? 1 : 0;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                if (const std::uint32_t value = valueOf(cell.raw(x, y), colors, look == ButtonLook::Disabled))
                    looks[std::size_t(l)].add(x - shift, y - shift, value);
    }
    return keyOf(imageCount, looks, disabledKey({glyph, imageCount, glyph.width / imageCount}));
}

UpLook upLook(const Bitmap& glyph, int imageCount)
{
    UpLook look;
    look.imageCount = imageCount;
    look.imageWidth = glyph.empty() ? 0 : glyph.width / imageCount;
    look.imageHeight = glyph.empty() ? 0 : glyph.height;
    // The up look draws no frame and no ground, so the colours play no part.
    const CellPicture cell =
        drawButtonCell(glyph, imageCount, ButtonLook::Up, false, kTwinCellSide, kTwinCellSide, ButtonColors{});
    int left = cell.width, top = cell.height, right = 0, bottom = 0;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            if (cell.painted(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right > left) {
        look.left = left;
        look.top = top;
        look.width = right - left;
        look.height = bottom - top;
        look.pixels.reserve(std::size_t(look.width) * std::size_t(look.height));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                look.pixels.push_back(cell.raw(x, y));
    }
    look.digest = upLookDigest(look);
    return look;
}

int differingPixels(const UpLook& a, const UpLook& b, int limit)
{
    if (a.width == 0 && b.width == 0)
        return 0;
    const int left = a.width == 0 ? b.left : b.width == 0 ? a.left : std::min(a.left, b.left);
    const int top = a.width == 0 ? b.top : b.width == 0 ? a.top : std::min(a.top, b.top);
    const int right = std::max(a.width ? a.left + a.width : 0, b.width ? b.left + b.width : 0);
    const int bottom = std::max(a.width ? a.top + a.height : 0, b.width ? b.top + b.height : 0);
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.at(x, y) != b.at(x, y) && ++differing > limit)
                return differing;
    return differing;
}

GlyphGroups groupTwins(const std::vector<std::optional<LooksKey>>& keys)
{
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k])
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return *keys[a] < *keys[b]; });
    Links links(keys.size());
    std::vector<bool> members(keys.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (*keys[order[i]] == *keys[order[i - 1]]) {
            links.link(order[i - 1], order[i]);
            members[order[i - 1]] = members[order[i]] = true;
        }
    }
    return links.groups(members);
}

std::optional<GlyphGroups> groupNearTwins(const std::vector<std::optional<UpLook>>& looks, int most,
                                          const KeepSearching& keepSearching, std::size_t done)
{
    if (most < 0)
        throw std::invalid_argument("near twins differ in 0 pixels or more");
    // By image count and image size; entries in catalogue order within.
    std::vector<std::size_t> order;
    std::vector<bool> members(looks.size(), false);
    for (std::size_t k = 0; k < looks.size(); ++k)
        if (looks[k]) {
            order.push_back(k);
            members[k] = true;
        }
    const auto sizeOf = [&](std::size_t k) {
        const UpLook& l = *looks[k];
        return std::array<int, 3>{l.imageCount, l.imageWidth, l.imageHeight};
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizeOf(a) < sizeOf(b); });
    Links links(looks.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        while (end < order.size() && sizeOf(order[end]) == sizeOf(order[i]))
            ++end;
        if (end - i > 1) {
            if (keepSearching && !keepSearching(done))
                return std::nullopt;
            if (!linkNearTwins(looks, {order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(end)}, most,
                               links, keepSearching, done))
                return std::nullopt;
        }
        i = end;
    }
    return links.groups(members);
}

std::optional<GlyphGroups> findTwins(const std::string& folder, const Catalogue& names, ImageChoice choice,
                                     std::optional<int> nearPixels, const KeepSearching& keepSearching)
{
    if (!nearPixels) {
        std::vector<std::optional<LooksKey>> keys(names.size());
        const bool whole = scanGlyphs(folder, names, keepSearching, [&](std::size_t k, const Bitmap* glyph, const std::string*) {
            if (glyph)
                keys[k] = looksKey(*glyph, cellImageCount(choice, glyph->width, glyph->height));
        });
        if (!whole)
            return std::nullopt;
        return groupTwins(keys);
    }
    std::vector<std::optional<UpLook>> looks(names.size());
    const bool whole = scanGlyphs(folder, names, keepSearching, [&](std::size_t k, const Bitmap* glyph, const std::string*) {
        if (glyph)
            looks[k] = upLook(*glyph, cellImageCount(choice, glyph->width, glyph->height));
    });
    if (!whole)
        return std::nullopt;
    return groupNearTwins(looks, *nearPixels, keepSearching, names.size());
}

}  // namespace pixmoor
