// Where a glyph appears in a picture: a screenshot or a crop of one, as the
// clipboard gives it. The glyph's first image is looked for pixel for pixel,
// its transparent pixels matching anything, at its own size or enlarged by a
// whole number as a scaled display draws it. Plain values in and out.
//
// The rules:
// - The image is the first of the glyph cut into its image count (as a cell
//   cuts it: image width = glyph width div count), and its transparent
//   colour is the colour of its own bottom-left pixel, as the cell's up look
//   takes it. Every other pixel of the image is opaque.
// - At scale s (1 to kMaxPictureScale) each image pixel stands for an s x s
//   block of the picture. An opaque pixel's block holds its colour exactly;
//   a transparent pixel's block may hold anything, and may lie outside the
//   picture: a crop cut tight round what the glyph draws still finds it.
//   The blocks of the opaque pixels lie inside the picture.
// - An image that draws nothing (no opaque pixel, no width or no height) is
//   found nowhere, nor is one with an opaque pixel that is no 0x00RRGGBB
//   colour (a decoded glyph never has one).
// - Picture pixels are compared as whole 32-bit values. Those of the
//   0x00RRGGBB form are colours; any other value (a pixel that is not fully
//   opaque, say) matches only transparent image pixels.
// - At each scale the place found is the topmost, then the leftmost.
// - A match accounts for the picture pixels its opaque pixels cover: their
//   number times the scale squared.
// - The picture's own pixel size is the largest of 2 to kMaxPictureScale,
//   else 1, in which it is made of blocks: some grid of that pitch, across
//   and down, on which no two neighbouring pixels of one block differ (a
//   crop of a 3x screen shows each of its pixels as a 3 x 3 block, cut
//   anywhere at the edges).
// - Of two matches, the better (betterMatch) is the one that accounts for
//   more of the picture; of two that account for as much, the one at the
//   picture's own pixel size, then the one at the smaller scale.
//
// What a search costs is bounded: it counts its steps (a place tried, a
// pixel compared, an index entry read) and ends when its SearchWork says so,
// either asked to stop from another thread or out of steps. The index costs
// at most about twice the picture's own memory, whatever the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/images/bitmap.h"

namespace pixmoor {

// The largest enlargement looked for.
inline constexpr int kMaxPictureScale = 4;

// The largest picture searched, in pixels: as many as the decoder allows a
// bitmap.
inline constexpr std::size_t kMaxPicturePixels = std::size_t(4096) * 4096;

// A place where the glyph's image appears: the picture pixel on which the
// image's top-left pixel's block begins (which may lie left of or above the
// picture when that pixel is transparent), the enlargement, and the picture
// pixels its opaque pixels cover there.
struct PictureMatch {
    int x = 0;
    int y = 0;
    int scale = 1;
    std::uint64_t pixels = 0;

    friend bool operator==(const PictureMatch&, const PictureMatch&) = default;
};

// Whether a is offered before b in a picture of the given own pixel size
// (the rules above); false for matches that are as good.
bool betterMatch(const PictureMatch& a, const PictureMatch& b, int pixelSize);

// How much a search may do, and whether it is to go on. Not shared between
// threads: the stop request is what another thread gives it.
class SearchWork {
public:
    // About a second and a half of searching on today's machines: far more
    // than a whole screen needs of any real folder, and the bound on a
    // picture made to cost.
    static constexpr std::uint64_t kDefaultSteps = std::uint64_t(1) << 30;
    // How often the stop request and the budget are looked at: a few
    // microseconds of work.
    static constexpr std::uint64_t kStepsBetweenChecks = std::uint64_t(1) << 14;

    explicit SearchWork(std::stop_token stop = {}, std::uint64_t steps = kDefaultSteps);

    // Counts steps done; false once the search is to end.
    bool take(std::uint64_t steps)
    {
        spent_ += steps;
        if (spent_ >= nextCheck_)
            check();
        return !ended_;
    }
    // Looks at the stop request now (as between two files); false once the
    // search is to end.
    bool goOn()
    {
        check();
        return !ended_;
    }

    bool stopped() const { return stopped_; }
    bool exhausted() const { return exhausted_; }
    bool ended() const { return stopped_ || exhausted_; }
    std::uint64_t spent() const { return spent_; }

    // Called at every check with the steps spent so far, before the stop
    // request is looked at; for tests that stop a search at a step of their
    // choosing.
    std::function<void(std::uint64_t spent)> onCheck;

private:
    void check();

    std::stop_token stop_;
    std::uint64_t limit_;
    std::uint64_t spent_ = 0;
    std::uint64_t nextCheck_ = 0;
    bool stopped_ = false;
    bool exhausted_ = false;
    bool ended_ = false;
};

// A picture made ready for many glyphs to be looked for in it. The places
// where a colour begins a run across or down (so every pixel whose left or
// upper neighbour differs) are listed by colour, so that a glyph with a
// colour the picture lacks is ruled out at once, and the others are tried
// only where their rarest colour, or better their rarest meeting of two
// colours, stands.
class PictureIndex {
public:
    // Throws std::length_error for a picture of more than kMaxPicturePixels
    // pixels and std::invalid_argument for one whose pixel store does not
    // match its size.
    explicit PictureIndex(Bitmap picture);
    // The same, or nothing when stop is asked for while the index is made
    // (a tenth of a second at most before it ends).
    static std::optional<PictureIndex> make(Bitmap picture, std::stop_token stop);

    int width() const { return picture_.width; }
    int height() const { return picture_.height; }
    // The picture's own pixel size, 1 to kMaxPictureScale.
    int pixelSize() const { return pixelSize_; }
    // The memory the index holds, the picture included.
    std::size_t bytes() const;

    // Each scale at which the first image of glyph, cut into imageCount
    // images (taken as 1 to 4: below 1 as 1, above 4 as 4), appears, the
    // smallest first, with its place there. What was found before work
    // ended, when it ended.
    std::vector<PictureMatch> findEachScale(const Bitmap& glyph, int imageCount, SearchWork& work) const;
    // The best of findEachScale.
    std::optional<PictureMatch> find(const Bitmap& glyph, int imageCount, SearchWork& work) const;
    // The same with work of its own, SearchWork's default.
    std::optional<PictureMatch> find(const Bitmap& glyph, int imageCount) const;

private:
    struct Stopped {};
    PictureIndex(Bitmap picture, const std::stop_token& stop);

    // Entries of places_, [first, last), each in reading order.
    struct Range {
        std::size_t first = 0;
        std::size_t last = 0;
        std::size_t size() const { return last - first; }
    };
    // A colour's places: those that begin a run both across and down, only
    // across, only down.
    struct Places {
        Range both, across, down;
        std::size_t size() const { return both.size() + across.size() + down.size(); }
    };
    std::optional<Places> placesOf(Rgb colour, SearchWork& work) const;
    bool mayHold(Rgb colour) const;

    struct Glyph;
    void findAtScale(const Glyph& glyph, int scale, SearchWork& work, std::vector<PictureMatch>& out) const;
    bool holds(const Glyph& glyph, std::int64_t originX, std::int64_t originY, int scale, SearchWork& work) const;

    Bitmap picture_;
    // For each listed pixel, its kind (0: begins a run across and down,
    // 1: across only, 2: down only) times 2^24 plus its pixel number
    // (y * width + x); grouped by colour, ascending, then by that value.
    std::vector<std::uint32_t> places_;
    // One bit per hash of each colour listed: most colours a picture lacks
    // are ruled out without a look into places_.
    std::vector<std::uint64_t> present_;
    int pixelSize_ = 1;
};

// Where the first image of glyph appears in picture: PictureIndex(picture).find(glyph, imageCount).
std::optional<PictureMatch> findInPicture(const Bitmap& picture, const Bitmap& glyph, int imageCount);

}  // namespace pixmoor
