// Contrast as WCAG 2 computes it, against figures worked out by hand for
// black, white and mid-grey glyphs on the three faces, and the 90 percent
// rule that judges a look.
#include "core/images/look_contrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/images/glyph_strip.h"

namespace pixmoor {
namespace {

constexpr Rgb kClassicFace = 0xC0C0C0;

// A look of one row: `colours` painted, then `unpainted` pixels left alone.
CellPicture row(const std::vector<Rgb>& colours, int unpainted = 0)
{
    CellPicture p;
    p.width = int(colours.size()) + unpainted;
    p.height = 1;
    for (Rgb c : colours)
        p.pixels.push_back(CellPicture::kPainted | c);
    p.pixels.resize(std::size_t(p.width), 0);
    return p;
}

CellPicture groundOf(const CellPicture& look, LookFace face)
{
    CellPicture empty;
    empty.width = look.width;
    empty.height = look.height;
    empty.pixels.assign(look.pixels.size(), 0);
    return onFace(empty, 1, face, kClassicFace);
}

TEST(LookContrast, RatiosMatchThoseWorkedOutByHand)
{
    // Relative luminances by hand: #C0C0C0 0.5271, #808080 0.2159,
    // #202020 0.01444, #C8C8C8 0.5776.
    struct Case {
        Rgb glyph;
        LookFace face;
        double ratio;
        const char* text;
    };
    const Case cases[] = {
        {0x000000, LookFace::Button, 11.542, "11.5:1"},
        {0xFFFFFF, LookFace::Button, 1.819, "1.8:1"},
        {0x808080, LookFace::Button, 2.171, "2.1:1"},
        {0x000000, LookFace::Dark, 1.289, "1.2:1"},
        {0xFFFFFF, LookFace::Dark, 16.293, "16.2:1"},
        {0x808080, LookFace::Dark, 4.125, "4.1:1"},
        // On the checkerboard a pixel meets the square under it: the first
        // four of the row lie on white, so black reaches 21.
        {0x000000, LookFace::Checkerboard, 21.0, "21.0:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CellPicture look = row({c.glyph, c.glyph, c.glyph, c.glyph});
        const std::optional<double> ratio = lookContrast(look, groundOf(look, c.face));
        ASSERT_TRUE(ratio.has_value());
        EXPECT_NEAR(*ratio, c.ratio, 0.005);
        EXPECT_EQ(contrastText(*ratio), c.text);
    }
    EXPECT_NEAR(contrastRatio(0x000000, 0xC8C8C8), 12.551, 0.005);
    EXPECT_DOUBLE_EQ(contrastRatio(0x123456, 0x123456), 1.0);
}

TEST(LookContrast, ALookIsJudgedByWhatNinetyPercentOfItsPixelsReach)
{
    std::vector<Rgb> nineBlack(9, 0x000000);
    nineBlack.push_back(0xFFFFFF);
    std::vector<Rgb> eightBlack(8, 0x000000);
    eightBlack.insert(eightBlack.end(), {0xFFFFFF, 0xFFFFFF});
    const CellPicture clear = row(nineBlack, 5);
    const CellPicture faint = row(eightBlack, 5);
    EXPECT_NEAR(*lookContrast(clear, groundOf(clear, LookFace::Button)), 11.542, 0.005);
    EXPECT_NEAR(*lookContrast(faint, groundOf(faint, LookFace::Button)), 1.819, 0.005);
    EXPECT_LT(*lookContrast(faint, groundOf(faint, LookFace::Button)), kLeastContrast);

    const CellPicture nothing = row({}, 4);
    EXPECT_FALSE(lookContrast(nothing, groundOf(nothing, LookFace::Button)).has_value());
    EXPECT_FALSE(lookContrast(clear, groundOf(nothing, LookFace::Button)).has_value()) << "sizes differ";
}

// A glyph in each look of a 34-pixel cell, on each face: a 4 x 4 black
// square whose bottom-left pixel is its key, so 15 pixels drawn at (15, 15)
// to (18, 18), one further right and down when sunken. The ratios by hand,
// from the luminances above: black on #C0C0C0 11.542, on #202020 1.289, on
// white 21, on #C8C8C8 12.551; the embossed look's grey #808080 on #C0C0C0
// 2.171, on #202020 4.126, on #C8C8C8 2.361. On the checkerboard the up
// square meets five pixels of #C8C8C8 and ten of white, the sunken one
// white only. The selected pattern lies under the glyph on every face:
// seven pixels of face and eight of white.
TEST(LookContrast, AGlyphIsJudgedAgainstWhatLiesUnderItInEachLook)
{
    const ButtonColors colors{kClassicFace, 0xFFFFFF, 0x808080};
    Bitmap glyph;
    glyph.width = 4;
    glyph.height = 4;
    glyph.pixels.assign(16, 0x000000);
    glyph.pixels[12] = 0xFF00FF;
    struct Case {
        ButtonLook look;
        bool hot;
        double button, dark, checkerboard;
    };
    const Case cases[] = {
        {ButtonLook::Up, false, 11.542, 1.289, 12.551},
        {ButtonLook::Up, true, 11.542, 1.289, 12.551},
        {ButtonLook::Pressed, true, 11.542, 1.289, 21.0},
        {ButtonLook::Selected, false, 11.542, 11.542, 11.542},
        {ButtonLook::Disabled, false, 2.171, 4.126, 2.361},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.look) * 2 + c.hot);
        const double want[] = {c.button, c.dark, c.checkerboard};
        for (LookFace face : kLookFaces) {
            const std::optional<double> ratio = glyphContrast(glyph, 1, c.look, c.hot, 34, 34, colors, face);
            ASSERT_TRUE(ratio.has_value());
            EXPECT_NEAR(*ratio, want[int(face)], 0.005) << "face " << int(face);
        }
    }
    Bitmap keyOnly = glyph;
    keyOnly.pixels.assign(16, 0xFF00FF);
    EXPECT_FALSE(glyphContrast(keyOnly, 1, ButtonLook::Up, false, 34, 34, colors, LookFace::Button).has_value());
}

TEST(LookContrast, TheTextIsNeverRoundedUp)
{
    EXPECT_EQ(contrastText(4.4999), "4.4:1");
    EXPECT_EQ(contrastText(4.5), "4.5:1");
    EXPECT_EQ(contrastText(2.99), "2.9:1");
    EXPECT_EQ(contrastText(21.0), "21.0:1");
}

}  // namespace
}  // namespace pixmoor
