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
// looksKey reads each look straight from the bitmap: the part of its image
// that lands in the cell, placed as a cell places it, with the rules a cell
// applies to it. That costs a fraction of drawing the four cells, which
// looksKeyAsDrawn does to be the reference: drawButtonCell's cells, with
// three colours the glyph does not hold standing for the button colours,
// which tells them from the glyph's own.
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

// A place in the cell, one pixel up and left of it included.
constexpr int kPlaceRow = kTwinCellSide + 2;

constexpr std::uint64_t fmix64(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    k ^= k >> 33;
    return k;
}

// One look, given a row of the cell at a time: each row that draws
// anything as its place and the values from its first drawn pixel to its
// last (0 where it draws nothing), two to a word, folded into four lanes
// taken in turn. Each fold is one-to-one on its lane, so it never makes two
// looks alike; a row's first word has the top bit set, which no two values
// have.
class LookDigest {
public:
    // values[0 .. n - 1] stand from `place` on along a row of the cell.
    void row(int place, const std::uint32_t* values, int n)
    {
        int first = 0;
        while (first < n && values[first] == 0)
            ++first;
        if (first == n)
            return;
        int last = n;
        while (values[last - 1] == 0)
            --last;
        word((std::uint64_t(1) << 63) | (std::uint64_t(std::uint32_t(place + first)) << 16) |
             std::uint64_t(last - first));
        int i = first;
        for (; i + 1 < last; i += 2)
            word(values[i] | (std::uint64_t(values[i + 1]) << 32));
        if (i < last)
            word(values[i]);
    }

    // Whether the look draws anything.
    bool drawn() const { return words_ > 0; }
    std::uint64_t words() const { return words_; }
    std::array<std::uint64_t, 4> lanes() const { return {a_, b_, c_, d_}; }

private:
    void word(std::uint64_t w)
    {
        const std::uint64_t folded = std::rotl((a_ ^ w) * 0x9E3779B97F4A7C15ull, 29);
        a_ = b_;
        b_ = c_;
        c_ = d_;
        d_ = folded;
        ++words_;
    }

    std::uint64_t a_ = 0x243F6A8885A308D3ull;
    std::uint64_t b_ = 0x13198A2E03707344ull;
    std::uint64_t c_ = 0xA4093822299F31D0ull;
    std::uint64_t d_ = 0x082EFA98EC4E6C89ull;
    std::uint64_t words_ = 0;
};

// What is kept of one look.
struct LookSummary {
    LookDigest digest;
    bool buttonColours = false;  // whether it draws a button colour
};

// A few words folded into 128 bits.
class Digest {
public:
    void add(std::uint64_t word)
    {
        a_ = std::rotl((a_ ^ word) * 0x9E3779B97F4A7C15ull, 31);
        b_ = std::rotl((b_ + word) * 0xC2B2AE3D27D4EB4Full, 27);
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
    std::uint32_t value = kGlyphColour | c;
    value = c == kGrey ? kShadow : value;
    value = c == kWhite ? kHighlight : value;
    return c == transparent ? kFace : value;
}

struct Strip {
    const Bitmap& glyph;
    int count;
    int width;  // of an image

    const Rgb* row(int y) const { return glyph.pixels.data() + std::size_t(y) * std::size_t(glyph.width); }
    Rgb at(int x, int y) const { return row(y)[x] & kColour; }
    Rgb bottomLeft(int image) const { return at(image * width, glyph.height - 1); }
};

// to[i] = f(i) for i from 0 to n - 1, four at a time where it can, which
// the compiler turns into vector instructions.
template <class F>
void fill(std::uint32_t* to, int n, F f)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        to[i] = f(i);
        to[i + 1] = f(i + 1);
        to[i + 2] = f(i + 2);
        to[i + 3] = f(i + 3);
    }
    for (; i < n; ++i)
        to[i] = f(i);
}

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

// The key of the four looks.
LooksKey keyOf(int imageCount, const std::array<LookSummary, 4>& looks, std::uint32_t disabledKeyValue)
{
    Digest digest;
    digest.add(std::uint64_t(imageCount));
    for (const LookSummary& look : looks) {
        digest.add(look.digest.words());
        for (std::uint64_t lane : look.digest.lanes())
            digest.add(lane);
    }
    const LookSummary& disabled = looks[kDisabled];
    if (disabled.digest.drawn() && (buttonColour(disabledKeyValue) || disabled.buttonColours))
        digest.add(disabledKeyValue | (std::uint64_t(1) << 40));
    return {imageCount, digest.value()};
}

// Where a look draws an image in the cell, as a cell places it: centred in
// the inner area, rounding toward zero, one pixel further right and down
// when pressed or selected; only the image's columns x0 to x1 and rows y0
// to y1 land in the cell. place() names an image pixel's place in the cell
// as the look is read: one pixel back when pressed or selected.
struct Placement {
    int left, top;
    int x0, x1, y0, y1;
    int shift;

    Placement(int width, int height, int shift) : shift(shift)
    {
        left = 1 + (kTwinCellSide - 2 - width + 1) / 2 + shift;
        top = 1 + (kTwinCellSide - 2 - height + 1) / 2 + shift;
        x0 = std::max(0, -left);
        y0 = std::max(0, -top);
        x1 = std::clamp(kTwinCellSide - left, 0, width);
        y1 = std::clamp(kTwinCellSide - top, 0, height);
    }
    bool whole(int width, int height) const { return x0 == 0 && y0 == 0 && x1 == width && y1 == height; }
    int place(int x, int y) const { return (top - shift + y + 1) * kPlaceRow + (left - shift + x + 1); }
};

// An image of the strip as the up, pressed and selected looks draw it.
LookSummary asIs(const Strip& strip, int image, const Placement& at)
{
    LookSummary look;
    std::uint32_t values[kTwinCellSide];
    const Rgb key = strip.bottomLeft(image);
    const int n = at.x1 - at.x0;
    for (int y = at.y0; y < at.y1; ++y) {
        const Rgb* row = strip.row(y) + image * strip.width + at.x0;
        fill(values, n, [&](int i) {
            const Rgb c = row[i] & kColour;
            return c != key ? kGlyphColour | c : 0;
        });
        look.digest.row(at.place(at.x0, y), values, n);
    }
    return look;
}

// The disabled look of a strip of two or more images: image 1 recoloured.
LookSummary recolouredImage(const Strip& strip, std::uint32_t key, const Placement& at)
{
    LookSummary look;
    std::uint32_t values[kTwinCellSide];
    const Rgb transparent = strip.bottomLeft(0);
    const int n = at.x1 - at.x0;
    std::uint32_t drawnBits = 0;
    for (int y = at.y0; y < at.y1; ++y) {
        const Rgb* row = strip.row(y) + strip.width + at.x0;
        fill(values, n, [&](int i) {
            const std::uint32_t value = recoloured(row[i] & kColour, transparent);
            return value != key ? value : 0;
        });
        for (int i = 0; i < n; ++i)
            drawnBits |= values[i];
        look.digest.row(at.place(at.x0, y), values, n);
    }
    // Every value but a glyph colour's is a button colour's.
    look.buttonColours = (drawnBits & ~(kGlyphColour | kColour)) != 0;
    return look;
}

// The up look and the disabled look of a single image, in one pass: the
// image as it is, and its embossed silhouette: shadow on the black pixels,
// painted over the highlight copy one pixel down and right of them, face
// elsewhere.
void singleImage(const Strip& strip, std::uint32_t key, const Placement& at, LookSummary& up, LookSummary& off)
{
    std::uint32_t asIs[kTwinCellSide];
    std::uint32_t embossed[kTwinCellSide];
    const Rgb upKey = strip.bottomLeft(0);
    const int n = at.x1 - at.x0;
    for (int y = at.y0; y < at.y1; ++y) {
        const Rgb* row = strip.row(y) + at.x0;
        const Rgb* above = y > 0 ? strip.row(y - 1) : nullptr;
        fill(asIs, n, [&](int i) {
            const Rgb c = row[i] & kColour;
            return c != upKey ? kGlyphColour | c : 0;
        });
        const auto embossedValue = [key](Rgb c, Rgb upLeft) {
            std::uint32_t value = (upLeft & kColour) == kBlack ? kHighlight : kFace;
            value = (c & kColour) == kBlack ? kShadow : value;
            return value != key ? value : 0;
        };
        // The first row and the first column have no pixel up and left.
        const Rgb none = kWhite;
        const int from = above && at.x0 == 0 && n > 0 ? 1 : 0;
        if (from == 1)
            embossed[0] = embossedValue(row[0], none);
        if (above) {
            const Rgb* upLeft = above + (at.x0 + from - 1);
            fill(embossed + from, n - from, [&](int i) { return embossedValue(row[from + i], upLeft[i]); });
        } else {
            fill(embossed, n, [&](int i) { return embossedValue(row[i], none); });
        }
        const int place = at.place(at.x0, y);
        up.digest.row(place, asIs, n);
        off.digest.row(place, embossed, n);
    }
    off.buttonColours = off.digest.drawn();
}

// Three colours that no pixel of the glyph has; nothing when it has them all.
std::optional<std::array<Rgb, 3>> absentColours(const Bitmap& glyph)
{
    // Usually found by the top twelve bits alone: a glyph has far fewer than
    // 4,096 colours.
    std::bitset<4096> used;
    for (Rgb p : glyph.pixels)
        used[(p & kColour) >> 12] = true;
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

// Links the entries whose keys are equal.
void linkTwins(const std::vector<std::optional<LooksKey>>& keys, Links& links)
{
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k])
            order.push_back(k);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return *keys[a] < *keys[b]; });
    for (std::size_t i = 1; i < order.size(); ++i)
        if (*keys[order[i]] == *keys[order[i - 1]])
            links.link(order[i - 1], order[i]);
}

// Asked every so many comparisons while near twins are paired.
constexpr unsigned kPairsBetweenAsks = 4096;

// The near twins of one image count and image size, linked.
bool linkNearTwins(const std::vector<std::optional<UpLook>>& looks, std::vector<std::size_t> members, int most,
                   Links& links, const KeepGoing& keepGoing, std::size_t done)
{
    unsigned untilAsked = kPairsBetweenAsks;
    const auto goOn = [&] {
        if (--untilAsked > 0)
            return true;
        untilAsked = kPairsBetweenAsks;
        return !keepGoing || keepGoing(done);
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

LooksKey looksKey(const Bitmap& glyph, int imageCount)
{
    if (imageCount < 1 || imageCount > kMaxImageCount)
        throw std::invalid_argument("button image count must be 1 to 4");
    if (!drawable(glyph, imageCount))
        return keyOf(imageCount, {}, 0);
    const Strip strip{glyph, imageCount, glyph.width / imageCount};
    const Placement still(strip.width, glyph.height, 0);
    const Placement sunken(strip.width, glyph.height, 1);
    const std::uint32_t key = disabledKey(strip);
    std::array<LookSummary, 4> looks;
    if (imageCount == 1) {
        singleImage(strip, key, still, looks[kUp], looks[kDisabled]);
    } else {
        looks[kUp] = asIs(strip, 0, still);
        looks[kDisabled] = recolouredImage(strip, key, still);
    }
    // An image the pressed and selected looks draw whole, one pixel further
    // on, gives what the up look gave of it.
    const bool whole = still.whole(strip.width, glyph.height) && sunken.whole(strip.width, glyph.height);
    const int pressed = imageOfLook(imageCount, ButtonLook::Pressed);
    const int selected = imageOfLook(imageCount, ButtonLook::Selected);
    looks[kPressed] = pressed == 0 && whole ? looks[kUp] : asIs(strip, pressed, sunken);
    looks[kSelected] = selected == 0 && whole   ? looks[kUp]
                       : selected == pressed ? looks[kPressed]
                                             : asIs(strip, selected, sunken);
    return keyOf(imageCount, looks, key);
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
    std::array<LookSummary, 4> looks;
    for (int l = kUp; l <= kSelected; ++l) {
        const ButtonLook look = kButtonLooks[l];
        const CellPicture cell =
            drawButtonCell(glyph, imageCount, look, false, kTwinCellSide, kTwinCellSide, colors);
        const int shift = look == ButtonLook::Pressed || look == ButtonLook::Selected ? 1 : 0;
        LookSummary& summary = looks[std::size_t(l)];
        std::uint32_t values[kTwinCellSide];
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                values[x] = valueOf(cell.raw(x, y), colors, look == ButtonLook::Disabled);
                summary.buttonColours = summary.buttonColours || buttonColour(values[x]);
            }
            summary.digest.row((y - shift + 1) * kPlaceRow + (1 - shift), values, cell.width);
        }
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
    Links links(keys.size());
    std::vector<bool> members(keys.size(), false);
    for (std::size_t k = 0; k < keys.size(); ++k)
        members[k] = keys[k].has_value();
    linkTwins(keys, links);
    return links.groups(members);
}

std::optional<GlyphGroups> groupNearTwins(const std::vector<std::optional<UpLook>>& looks, int most,
                                          const KeepGoing& keepGoing, std::size_t done,
                                          const std::vector<std::optional<LooksKey>>& keys)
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
    if (!keys.empty()) {
        if (keys.size() != looks.size())
            throw std::invalid_argument("a key for each look, or none");
        linkTwins(keys, links);
    }
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        while (end < order.size() && sizeOf(order[end]) == sizeOf(order[i]))
            ++end;
        if (end - i > 1) {
            if (keepGoing && !keepGoing(done))
                return std::nullopt;
            if (!linkNearTwins(looks, {order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(end)}, most,
                               links, keepGoing, done))
                return std::nullopt;
        }
        i = end;
    }
    return links.groups(members);
}

std::optional<GlyphGroups> findTwins(const std::string& folder, const Catalogue& names, ImageChoice choice,
                                     std::optional<int> nearPixels, const KeepGoing& keepGoing)
{
    // The up looks are kept only where near twins are asked for.
    std::vector<std::optional<UpLook>> looks(nearPixels ? names.size() : 0);
    std::vector<std::optional<LooksKey>> keys(names.size());
    const bool whole = scanGlyphs(folder, names, keepGoing, [&](std::size_t k, const Bitmap* glyph, const std::string*) {
        if (!glyph)
            return;
        const int count = cellImageCount(choice, glyph->width, glyph->height);
        keys[k] = looksKey(*glyph, count);
        if (nearPixels)
            looks[k] = upLook(*glyph, count);
    });
    if (!whole)
        return std::nullopt;
    if (!nearPixels)
        return groupTwins(keys);
    return groupNearTwins(looks, *nearPixels, keepGoing, names.size(), keys);
}

}  // namespace pixmoor
