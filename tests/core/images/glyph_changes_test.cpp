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

const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({{'m', rgb(255, 0, 255)}});
    return colours;
}

std::string maskText(const GlyphChanges& changes)
{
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
    EXPECT_EQ(changesText(compareGlyphs(after, after, 2)), "No pixel changed");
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
