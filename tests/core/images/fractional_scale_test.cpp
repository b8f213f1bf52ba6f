// A glyph at the fractional scales of today's screens: the icon cut from the
// strip, its size in device pixels, and nearest neighbour worked out by hand
// for rows of four and one pixels, a middle on a border going to the lower
// pixel. (Against Qt's own drawing: tests/app/inspector.)
#include "core/images/fractional_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/glyph_art.h"

namespace pixmoor {
namespace {

const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({{'m', rgb(255, 0, 255)}});
    return colours;
}

std::string show(const CellPicture& p)
{
    return glyph_art::picture(palette(), p.width, p.height, [&](int x, int y) { return p.at(x, y); });
}

CellPicture opaque(const std::vector<std::string>& rows)
{
    const Bitmap b = glyph_art::art(palette(), rows);
    CellPicture p;
    p.width = b.width;
    p.height = b.height;
    for (Rgb c : b.pixels)
        p.pixels.push_back(CellPicture::kPainted | c);
    return p;
}

TEST(FractionalScale, NearestNeighbourTakesTheLowerPixelAtABorder)
{
    struct Case {
        std::vector<std::string> source;
        int percent;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"kwrb"}, 100, {"kwrb"}},
        // Middles at 0.4, 1.2, 2.0 (a border: pixel 1), 2.8, 3.6; the second
        // row's, 1.2, lies past the one row there is.
        {{"kwrb"}, 125, {"kwwrb", "....."}},
        // Middles at 0.33, 1.0 (a border: pixel 0), 1.67, 2.33, 3.0 (pixel 2), 3.67.
        {{"kwrb"}, 150, {"kkwrrb", "kkwrrb"}},
        // Middles at 0.29, 0.86, 1.43, 2.0 (pixel 1), 2.57, 3.14, 3.71.
        {{"kwrb"}, 175, {"kkwwrbb", "kkwwrbb"}},
        {{"kw", "rb"}, 200, {"kkww", "kkww", "rrbb", "rrbb"}},
        {{"kwrb"}, 300, {"kkkwwwrrrbbb", "kkkwwwrrrbbb", "kkkwwwrrrbbb"}},
        // 1.25 device pixels a side: the second's middle lies past it.
        {{"k"}, 125, {"k.", ".."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " % of " + c.source[0]);
        const CellPicture scaled = nearestAtScale(opaque(c.source), c.percent);
        EXPECT_EQ(show(scaled), glyph_art::lines(c.shown));
    }
    EXPECT_EQ(nearestAtScale(opaque({"kw"}), 99).width, 0);
    EXPECT_EQ(nearestAtScale(opaque({"kw"}), 401).width, 0);
    EXPECT_EQ(nearestAtScale(CellPicture{}, 150).width, 0);
}

TEST(FractionalScale, SizesRoundUpAndOnlyWholeScalesAreCrisp)
{
    EXPECT_EQ(scaledSide(34, 125), 43);  // 42.5
    EXPECT_EQ(scaledSide(16, 150), 24);
    EXPECT_EQ(scaledSide(33, 175), 58);  // 57.75
    EXPECT_EQ(scaledSide(16, 300), 48);
    std::vector<int> crisp;
    for (int percent : kScalePercents)
        if (crispAt(percent))
            crisp.push_back(percent);
    EXPECT_EQ(crisp, (std::vector<int>{100, 200, 300}));
}

TEST(FractionalScale, TheIconIsTheUpImageWithoutItsKeyColour)
{
    // Image 0's key is its bottom-left magenta; a strip of two images of
    // three columns leaves the seventh out.
    const Bitmap strip = glyph_art::art(palette(), {
                                                       "mkwrmkr",
                                                       "mrkmrrm",
                                                   });
    EXPECT_EQ(show(iconPicture(strip, 2)), glyph_art::lines({
                                               ".kw",
                                               ".rk",
                                           }));
    EXPECT_EQ(show(iconPicture(strip, 1)), glyph_art::lines({
                                               ".kwr.kr",
                                               ".rk.rr.",
                                           }));
    EXPECT_EQ(iconPicture(strip, 0).width, 0);
    EXPECT_EQ(iconPicture(glyph_art::art(palette(), {"mkw"}), 4).width, 0);
}

}  // namespace
}  // namespace pixmoor
