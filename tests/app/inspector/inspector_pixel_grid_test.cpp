// The lines between the enlarged pixels of the inspector's strip: from an
// enlargement of 6 on, over the first column and row of every pixel but the
// edge's, each pixel of a line its colour changed by exclusive or; none
// below 6 or when turned off by its check box, from the keyboard; the
// choice kept in the inspector's settings section; the pixel marked from
// the keyboard keeps its frame over them.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>

#include <string>

#include "app/inspector/InspectorViews.h"
#include "app/inspector/PixelGrid.h"
#include "app/inspector/inspected_art.h"
#include "support/file_bytes.h"
#include "support/widget_render.h"

namespace {

using inspected_art::file;

class InspectorPixelGridTest : public inspected_art::InspectedArtTest {
protected:
    // The first place in the strip where what is shown is not the bitmap
    // with (or without) the lines, or "".
    static std::string unlike(TInspector* inspector, bool lines)
    {
        InspectorStripView* strip = inspector->stripView();
        const QImage shown = widget_render::rendered(*strip);
        const pixmoor::Bitmap& bitmap = inspector->bitmap();
        const int s = inspector->scale();
        for (const pixmoor::StripPart& part : strip->layout().parts)
            for (int y = 0; y < bitmap.height * s; ++y)
                for (int x = 0; x < part.sourceWidth * s; ++x) {
                    const bool line = lines && ((x % s == 0 && x > 0) || (y % s == 0 && y > 0));
                    const pixmoor::Rgb colour = bitmap.at(part.sourceLeft + x / s, y / s);
                    const pixmoor::Rgb want = line ? colour ^ kGridLineXor : colour;
                    const QPoint at = strip->stripOrigin() + QPoint(part.left + x, y);
                    if ((shown.pixel(at) & 0xFFFFFF) != want)
                        return "piece " + std::to_string(part.image) + " at " + std::to_string(x) + "," +
                               std::to_string(y) + " of scale " + std::to_string(s);
                }
        return "";
    }
};

TEST_F(InspectorPixelGridTest, LinesFromSixOnTurnedOffByTheirBoxAndKept)
{
    folder.write("strip.bmp", file({
                                  "mkwrmbey",
                                  "kwrmbeym",
                                  "wrmbeymk",
                                  "rmbeymkw",
                              }));
    TInspector* inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    ASSERT_EQ(inspector->imageCount(), 2);
    QCheckBox* box = inspector->pixelGridBox();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), "Pixel grid");

    struct Case {
        int scale;
        bool lines;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}, Case{9, true}, Case{16, true}}) {
        inspector->setScale(c.scale);
        ASSERT_EQ(inspector->scale(), c.scale);
        EXPECT_EQ(unlike(inspector, c.lines), "");
    }

    // The pixel marked from the keyboard keeps its black and white frame.
    inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
    inspector->stripView()->setFocus();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(inspector->stripView(), key);
    ASSERT_EQ(inspector->stripView()->marked(), QPoint(1, 1));
    {
        const QImage shown = widget_render::rendered(*inspector->stripView());
        // The square's 16 x 16 pixels from p: white round it, black round that.
        const QPoint p = inspector->stripView()->stripOrigin() + QPoint(16, 16);
        for (int k = -2; k <= 17; ++k) {
            for (const QPoint& at : {p + QPoint(k, -2), p + QPoint(k, 17), p + QPoint(-2, k), p + QPoint(17, k)})
                EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, 0x000000u) << at.x() << "," << at.y();
            if (k < -1 || k > 16)
                continue;
            for (const QPoint& at : {p + QPoint(k, -1), p + QPoint(k, 16), p + QPoint(-1, k), p + QPoint(16, k)})
                EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, 0xFFFFFFu) << at.x() << "," << at.y();
        }
    }

    // Off from the keyboard, and kept: a new inspector starts without.
    QTest::keyClick(inspector, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->isChecked(); }, 5000));
    EXPECT_EQ(unlike(inspector, false), "");
    EXPECT_NE(readFile(maindlg->SettingsFile).find("[Inspector]\nPixelGrid=False\n"), std::string::npos)
        << readFile(maindlg->SettingsFile);
    inspector->close();
    delete inspector;
    inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    EXPECT_FALSE(inspector->pixelGridBox()->isChecked());
    EXPECT_FALSE(inspector->stripView()->pixelGrid());
    inspector->setPixelGrid(true);
    EXPECT_TRUE(inspector->stripView()->pixelGrid());
    EXPECT_NE(readFile(maindlg->SettingsFile).find("PixelGrid=True\n"), std::string::npos);
}

}  // namespace
