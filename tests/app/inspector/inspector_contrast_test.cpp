// The inspector's contrast facts: a line for each look, the ratio on each
// face as core works it out and by hand (tests/core/images/
// look_contrast_test.cpp), marked where it falls below 3:1, for black, white
// and mid-grey glyphs on the classic button colours.
#include <string>
#include <vector>

#include "app/inspector/inspected_art.h"

namespace {

using inspected_art::file;

class InspectorContrastTest : public inspected_art::InspectedArtTest {};

TEST_F(InspectorContrastTest, EachLookOnEachFaceAsWorkedOutByHand)
{
    // A 4 x 4 square of one colour, its key the bottom-left pixel; on the
    // checkerboard the up square meets five pixels of #C8C8C8, ten of white.
    struct Case {
        char colour;
        std::string up, disabled;
    };
    const Case cases[] = {
        {'k', "11.5:1 on the button face, 1.2:1 on the dark face (below 3:1), 12.5:1 on the checkerboard",
         "2.1:1 on the button face (below 3:1), 4.1:1 on the dark face, 2.3:1 on the checkerboard (below 3:1)"},
        {'w', "1.8:1 on the button face (below 3:1), 16.2:1 on the dark face, 1.0:1 on the checkerboard (below 3:1)",
         "nothing drawn"},
        {'g', "2.1:1 on the button face (below 3:1), 4.1:1 on the dark face, 2.3:1 on the checkerboard (below 3:1)",
         "nothing drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        const std::string row(4, c.colour);
        folder.write("glyph.bmp", file({row, row, row, "m" + row.substr(1)}));
        TInspector* inspector = inspectCell();
        ASSERT_NE(inspector, nullptr);
        inspector->setButtonColors({0xC0C0C0, 0xFFFFFF, 0x808080});
        EXPECT_EQ(fact(inspector, "Up look contrast"), c.up);
        EXPECT_EQ(fact(inspector, "Hot look contrast"), c.up);
        EXPECT_EQ(fact(inspector, "Disabled look contrast"), c.disabled);
        inspector->close();
    }
    // The selected pattern lies under the glyph on every face.
    EXPECT_EQ(fact(InspectorOf(*maindlg), "Selected look contrast"),
              "2.1:1 on the button face (below 3:1), 2.1:1 on the dark face (below 3:1), 2.1:1 on the checkerboard "
              "(below 3:1)");
}

}  // namespace
