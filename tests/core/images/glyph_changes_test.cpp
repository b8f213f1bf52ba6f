// What a save changed: the pixels that differ, for the strip and per image,
// as a mask drawn back as text so a failure shows it, and pictures of other
// sizes compared by their common top-left area.
#include "core/images/glyph_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/glyph_art.h"

namespace pixmoor {
namespace {

// Bitmaps spelled as letters go in pairs through compareGlyphs, the current picture first and the
// earlier one second, and the tests check the counts, mask and sentences that come of it. The
// result is then handed to changesPicture together with a bitmap, which must cover the compared
// area. The tests share only this constant palette, so their order does not matter.
const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({{'m', rgb(255, 0, 255)}});
    return colours;
}

std::string maskText(const GlyphChanges& changes)
{
    // Black stands for a differing pixel because the legend shows it as 'k'; an equal pixel gives
    // no colour and shows as '.'.
    return glyph_art::picture(palette(), changes.width, changes.height, [&](int x, int y) {
        return changes.differs(x, y) ? std::optional<Rgb>(0x000000) : std::nullopt;
    });
}

TEST(GlyphChanges, ChangedPixelsAreCountedForTheStripAndEachImage)
{
    const Bitmap before = glyph_art::art(palette(), {
                                                        "mkkmmrrmm",
                                                        "mkkmmrrmm",
                                                        "mmmmmmmmm",
                                                    });
    const Bitmap after = glyph_art::art(palette(), {
                                                       "mkwmmrrmk",
                                                       "mkkmmrgmm",
                                                       "mmmmmmmgm",
                                                   });
    // The changes lie at (2,0), (8,0), (6,1) and (7,2). Since 9 div 2 is 4, column 2 falls in
    // image 0 and columns 6 and 7 in image 1; column 8 counts in the total alone, hence 4 against
    // 1 + 2.
    const GlyphChanges changes = compareGlyphs(after, before, 2);
    EXPECT_FALSE(changes.sizesDiffer);
    EXPECT_EQ(changes.changed, 4);
    // Images of 4 columns: the ninth column belongs to none.
    EXPECT_EQ(changes.changedPerImage, (std::vector<long long>{1, 2}));
    EXPECT_EQ(maskText(changes), glyph_art::lines({
                                     "..k.....k",
                                     "......k..",
                                     ".......k.",
                                 }));
    EXPECT_EQ(changesText(changes), "4 pixels changed");
    EXPECT_EQ(imageChangesText(changes), "Image 0: 1 pixel changed; image 1: 2 pixels changed");
    EXPECT_EQ(changesText(compareGlyphs(after, after, 2)), "No pixel changed");
    EXPECT_EQ(imageChangesText(compareGlyphs(after, after, 2)), "Image 0: no pixel changed; image 1: no pixel changed");
    // With one image the text is empty even though pixels changed.
    EXPECT_EQ(imageChangesText(compareGlyphs(after, before, 1)), "");
}

// The marked picture: the changes in the mark's colour, the rest of the
// current picture veiled, paler still where the other picture has no pixel.
TEST(GlyphChanges, ThePictureMarksTheChangesOverTheVeiledCurrentOne)
{
    // A veiled channel lies three quarters of the way to white (0 becomes 191), a pale one seven
    // eighths (0 becomes 223). Channels already at 255 stay, so only magenta's green rises.
    const Rgb veiledBlack = 0xBFBFBF, veiledMagenta = 0xFFBFFF, paleBlack = 0xDFDFDF, paleMagenta = 0xFFDFFF;
    const glyph_art::Legend colours = glyph_art::legend({{'X', kChangeMark},
                                                         {'v', veiledBlack},
                                                         {'u', veiledMagenta},
                                                         {'p', paleBlack},
                                                         {'q', paleMagenta}});
    const Bitmap earlier = glyph_art::art(palette(), {
                                                         "mkm",
                                                         "mkm",
                                                     });
    const Bitmap current = glyph_art::art(palette(), {
                                                         "kkmm",
                                                         "mmmk",
                                                         "mkmm",
                                                     });
    const GlyphChanges changes = compareGlyphs(current, earlier, 1);
    ASSERT_EQ(changes.changed, 2);
    // The earlier picture covers 3 x 2, so column 3 and row 2 come out pale. The changed pixels
    // (0,0) and (1,1) take the mark whether they are now black or magenta.
    const CellPicture marked = changesPicture(current, changes);
    EXPECT_EQ(glyph_art::picture(colours, marked.width, marked.height, [&](int x, int y) { return marked.at(x, y); }),
              glyph_art::lines({
                  "Xvuq",
                  "uXup",
                  "qpqq",
              }));
    // The bitmap must hold the compared 3 x 2 area: an exact fit is drawn, a smaller or empty one
    // gives an empty picture.
    EXPECT_EQ(changesPicture(Bitmap{}, changes).width, 0);
    EXPECT_EQ(changesPicture(earlier, changes).width, 3) << "an area it has";
    EXPECT_EQ(changesPicture(glyph_art::art(palette(), {"k"}), changes).width, 0) << "an area it lacks";
}

TEST(GlyphChanges, OtherSizesCompareByTheirCommonTopLeftArea)
{
    const Bitmap small = glyph_art::art(palette(), {
                                                       "kk",
                                                       "kk",
                                                   });
    const Bitmap large = glyph_art::art(palette(), {
                                                       "kkrr",
                                                       "kwrr",
                                                       "rrrr",
                                                   });
    // Both orders must agree on the area and the count. Only (1,1), black against white, differs;
    // what the larger picture has beyond 2 x 2 is not counted.
    for (const auto& [current, earlier] : {std::pair{&large, &small}, std::pair{&small, &large}}) {
        const GlyphChanges changes = compareGlyphs(*current, *earlier, 1);
        EXPECT_TRUE(changes.sizesDiffer);
        EXPECT_EQ(changes.width, 2);
        EXPECT_EQ(changes.height, 2);
        EXPECT_EQ(changes.changed, 1);
        EXPECT_EQ(changesText(changes), "1 pixel changed, in the top-left 2 x 2 both have");
    }
    const GlyphChanges none = compareGlyphs(small, Bitmap{}, 1);
    EXPECT_EQ(none.changed, 0);
    EXPECT_EQ(none.width, 0);
}

}  // namespace
}  // namespace pixmoor
