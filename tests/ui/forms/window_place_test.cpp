// The size and place a window keeps: taken within the screens there are
// now, and, for a window that opens beside the one it serves, the rule that
// keeps the owner's working part clear. Rectangles as tables, then the
// settings file read on the offscreen platform's screen.
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <string>

#include "support/folder_tree.h"
#include "ui/forms/window_place.h"

namespace {

using pixmoor::ui::keptWithinScreens;
using pixmoor::ui::placeBeside;

TEST(KeptWithinScreens, AWindowIsMovedAndShrunkOntoTheScreenItOverlapsMost)
{
    const QRect left(0, 0, 1024, 768), right(1024, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect window;
        QList<QRect> areas;
        QRect kept;
    };
    const Case cases[] = {
        {"on the screen: unchanged", {100, 100, 400, 300}, {left}, {100, 100, 400, 300}},
        {"on no screen", {12000, 9000, 400, 300}, {left}, {624, 468, 400, 300}},
        {"above and left of every screen", {-5000, -300, 400, 300}, {left}, {0, 0, 400, 300}},
        {"larger than the screen", {0, 0, 16384, 16384}, {left}, {0, 0, 1024, 768}},
        {"hanging off the right edge", {900, 100, 400, 300}, {left}, {624, 100, 400, 300}},
        {"mostly on the second screen", {1000, 50, 400, 300}, {left, right}, {1024, 50, 400, 300}},
        {"on a screen unplugged since: the first", {3000, 50, 400, 300}, {left, right}, {624, 50, 400, 300}},
        {"large, on the second screen", {1100, 0, 4000, 4000}, {left, right}, {1024, 0, 1920, 1080}},
        {"no screens: unchanged", {12000, 9000, 400, 300}, {}, {12000, 9000, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptWithinScreens(c.window, c.areas), c.kept) << c.what;
}

// The main window, centred as it opens (561 x 311 with a frame), its cells
// (510 x 204 from 16, 15 of its client area, below a 19-pixel caption); the
// window beside it wants 860 x 620 and is of use from 360 x 180.
TEST(PlaceBeside, OpensBesideTheOwnerOrElseClearOfItsCells)
{
    auto centred = [](QSize screen) {
        const QSize outer(561, 311);
        return QRect(QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2), outer);
    };
    auto cellsOf = [](const QRect& owner) { return QRect(owner.left() + 4 + 16, owner.top() + 19 + 15, 510, 204); };
    const QSize wanted(860, 620), least(360, 180);
    struct Case {
        const char* what;
        QRect area;
        QRect owner;  // empty: centred
        QRect placed;
    };
    const Case cases[] = {
        // Too narrow beside; below, lined up with the main window and
        // moved left as far as the screen's edge takes.
        {"1024 x 768", {0, 0, 1024, 768}, {}, {164, 547, 860, 221}},
        // Beside it takes 356 x 620, below 860 x 348: below takes more.
        {"1280 x 1024", {0, 0, 1280, 1024}, {}, {359, 675, 860, 349}},
        {"1920 x 1080", {0, 0, 1920, 1080}, {}, {1248, 384, 672, 620}},
        // Beside it takes 711 x 620, below all of it.
        {"the owner at the left edge", {0, 0, 1280, 1024}, {0, 0, 561, 311}, {0, 319, 860, 620}},
        {"a panel along the top", {0, 30, 1280, 994}, {0, 30, 561, 311}, {0, 349, 860, 620}},
        // No room beside the window for 360 x 180: beside its cells, over
        // its command bar, at full width.
        {"the owner at mid height of 800 x 600", {0, 0, 800, 600}, {120, 150, 561, 311}, {0, 396, 800, 204}},
        // Room for less than is of use: smaller, still clear of the cells.
        {"640 x 480", {0, 0, 640, 480}, {}, {0, 330, 640, 150}},
        {"the owner filling 561 x 311", {0, 0, 561, 311}, {0, 0, 561, 311}, {0, 246, 561, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect owner = c.owner.isEmpty() ? centred(c.area.size()) : c.owner;
        const QRect cells = cellsOf(owner);
        const QRect placed = placeBeside(c.area, owner, cells, wanted, least, 8);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(c.area.contains(placed)) << "off the screen";
        EXPECT_FALSE(placed.intersects(cells)) << "over the cells";
    }
}

TEST(ReadWindowPlace, WhatIsKeptIsTakenWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        const char* stored;
        QSize size;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"on no screen", "Width=400\nHeight=300\nLeft=12000\nTop=9000\n", {400, 300},
         {screen.right() + 1 - 400, screen.bottom() + 1 - 300}},
        {"as large as a side may be", "Width=16384\nHeight=16384\nLeft=0\nTop=0\n", screen.size(), screen.topLeft()},
        {"a size and no place", "Width=16384\nHeight=16384\n", screen.size(), {-1, -1}},
        {"on the screen", "Width=400\nHeight=300\nLeft=10\nTop=20\n", {400, 300}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderTree tree;
        const std::string file = tree.write("Pixmoor.Ini", std::string("[Window]\n") + c.stored);
        const pixmoor::ui::StoredPlace place = pixmoor::ui::readWindowPlace(file, "Window", QSize(200, 100));
        ASSERT_TRUE(place.size);
        EXPECT_EQ(*place.size, c.size);
        EXPECT_EQ(place.topLeft.value_or(QPoint(-1, -1)), c.topLeft);
    }
}

}  // namespace
