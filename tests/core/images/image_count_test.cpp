// The image count of a "# Glyphs" choice: the texts compared exactly, what
// "Auto" asks of wide, square, narrow and empty bitmaps, and the count a
// cell that never had another draws with.
#include "core/images/image_count.h"

#include <gtest/gtest.h>

namespace pixmoor {
namespace {

TEST(ImageChoice, TheChoiceOfATextAndTheCountsItGives)
{
    struct Case {
        const char* text;
        int width, height;
        int asked;  // 0: the cell keeps its count
        int cell;
    } cases[] = {
        {"Auto", 64, 16, 4, 4},
        {"Auto", 48, 16, 3, 3},
        {"Auto", 16, 16, 1, 1},
        {"Auto", 15, 16, 0, 1},       // narrower than high
        {"Auto", 0, 0, 0, 1},         // an empty bitmap
        {"Auto", 5000, 1, 5000, 4},   // a long strip: a cell draws 4 at most
        {"1", 64, 16, 1, 1},
        {"2", 16, 16, 2, 2},
        {"4", 16, 16, 4, 4},
        {"", 16, 16, 4, 4},           // no choice at all cuts into 4, as the grid does
        {"auto", 64, 16, 4, 4},       // not "Auto": letter case counts
        {"Auto ", 16, 16, 4, 4},
        {"01", 64, 16, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" " + std::to_string(c.width) + " x " + std::to_string(c.height));
        const ImageChoice choice = imageChoiceOfText(c.text);
        EXPECT_EQ(askedImageCount(choice, c.width, c.height), c.asked);
        EXPECT_EQ(cellImageCount(choice, c.width, c.height), c.cell);
    }
}

}  // namespace
}  // namespace pixmoor
