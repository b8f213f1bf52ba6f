// TSpeedButton as a real widget on the offscreen platform: what lands on the
// screen (its parent's area grabbed pixel by pixel, with a pinned palette),
// how it answers simulated mouse input, and what it tells assistive
// technology when its state or name changes.
#include "ui/glyphs/speed_button.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "support/accessible_events.h"
#include "support/glyph_art.h"
#include "support/tooltip_probe.h"

namespace {

using pixmoor::Bitmap;
using pixmoor::ButtonLook;
using pixmoor::Rgb;
using pixmoor::rgb;

// Real TSpeedButton widgets are created inside one host widget, driven with simulated mouse input,
// setters and accessibility calls, and checked for pixels, look, down state, clicks and notices.
// The fixture gives the host four distinct palette colours, and the same colours have letters in a
// legend, so a grabbed picture and the expected one can be compared as text. Tests that need the
// screen or the mouse call showHost before anything else. The pointer outlives a single test, so
// it is moved away before and after each one.
const Rgb kGround = rgb(0x33, 0x66, 0x99);  // the parent's background
const Rgb kFace = rgb(0xC0, 0xC8, 0xD0);
const Rgb kLight = rgb(0xF0, 0xF4, 0xF8);
const Rgb kDark = rgb(0x50, 0x58, 0x60);

// One legend serves both art, which turns letters into pixels, and shot, which turns pixels back
// into letters, so expected and grabbed pictures cannot disagree about a letter. Only the palette
// colours are listed here; letters such as k and y come from glyph_art::legend itself.
const glyph_art::Legend& colours()
{
    static const glyph_art::Legend map = glyph_art::legend({
        {'F', kFace}, {'H', kLight}, {'S', kDark}, {'.', kGround},
    });
    return map;
}

Bitmap art(const std::vector<std::string>& rows) { return glyph_art::art(colours(), rows); }

using glyph_art::lines;

// An Rgb holds red, green and blue in its low 24 bits, as QRgb does, and the OR adds an opaque
// alpha: kGround, 0x336699, becomes 0xFF336699.
QColor qcolor(Rgb c) { return QColor::fromRgb(QRgb(0xFF000000u | c)); }

// Moves the pointer where no window is, so that no button starts out hot.
void parkPointer()
{
    // The enter and leave events this causes are handled before the function returns, so they
    // cannot reach a button in the middle of a later step.
    QCursor::setPos(QPoint(-5000, -5000));
    QCoreApplication::processEvents();
}

class SpeedButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parkPointer();
        // This is a copy, so the changes take effect only with setPalette below. Buttons created
        // later as children inherit the colours from the host.
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, qcolor(kGround));
        pal.setColor(QPalette::Button, qcolor(kFace));
        pal.setColor(QPalette::Light, qcolor(kLight));
        pal.setColor(QPalette::Dark, qcolor(kDark));
        host.setPalette(pal);
        host.setAutoFillBackground(true);
        // Large enough for the positions the tests use, and far from the spot where the pointer is
        // parked.
        host.setGeometry(100, 100, 200, 120);
    }

    // The host is still alive here, so buttons left as its children can be found, also those under
    // a nested parent. Buttons a test kept in a unique_ptr are already destroyed.
    void TearDown() override
    {
        // Release whatever a failed test left held, so QTest's record of the
        // buttons starts clean next time.
        for (TSpeedButton* b : host.findChildren<TSpeedButton*>())
            if (b->look() == ButtonLook::Pressed)
                QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
        parkPointer();
    }

    // Makes a shown, flat button that may be raised again by a click; group 0 gives a push button,
    // another index a toggle. The parent owns it, but a test may delete it earlier, since a dying
    // widget takes itself off its parent's list of children.
    TSpeedButton* button(QRect geometry, int group = 0, QWidget* parent = nullptr)
    {
        auto* b = new TSpeedButton(parent ? parent : &host);
        b->setGeometry(geometry);
        b->setGroupIndex(group);
        b->setAllowAllUp(true);
        // A flat button has a frame only while it is hot, pressed or selected, so the pictures of
        // an idle button show bare ground around the glyph.
        b->setFlat(true);
        // Needed because a child added to a parent that is already visible stays hidden until it
        // is shown itself.
        b->show();
        return b;
    }

    // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    void showHost()
    {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Checks hot() at once, so a pointer move that did not reach the button is reported here and
    // not as a puzzling picture later.
    static void hover(TSpeedButton* b)
    {
        QTest::mouseMove(b, b->rect().center());
        ASSERT_TRUE(b->hot());
    }

    // The button's area of the screen as character art ('?' for a colour
    // with no letter).
    std::string shot(const TSpeedButton* b)
    {
        // Grabs from the host and not from the button, so the ground behind a flat button is in
        // the picture. geometry() is relative to the parent, so this works only for direct
        // children of the host.
        const QImage image = host.grab(b->geometry()).toImage();
        // The mask drops the alpha byte, which the legend's colours do not have.
        return glyph_art::picture(colours(), image.width(), image.height(), [&image](int x, int y) {
            return Rgb(image.pixel(x, y) & 0x00FFFFFFu);
        });
    }

    // gtest builds a new fixture for each test, so each starts with an empty host, and the host's
    // destructor deletes the buttons still in it.
    QWidget host;
};

// Every look and the pointer's effect, on a 2x2 glyph (black mark, yellow
// ground) in a 6x6 button: each step leads the button into the state shown.
TEST_F(SpeedButtonTest, ScreenShowsEachLookPixelByPixel)
{
    enum Step { Hover, Select, Disable, Enable, HoldInside, DragOut };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // The 2x2 glyph sits at (2,2) in the 6x6 button, and a pressed or selected button moves it one
    // pixel right and down, so the mark lands at (3,3). The glyph's yellow, the colour of its
    // bottom-left pixel, is left out. The sunken frame is dark at the top and left, light at the
    // bottom and right; the raised one is the reverse.
    const std::vector<std::string> sunkenMark{"SSSSSH", "S....H", "S....H", "S..k.H", "S....H", "HHHHHH"};
    // A disabled one-image glyph is drawn as a dark mark in its usual place, (2,2), with a light
    // copy one pixel right and down, at (3,3).
    const std::vector<std::string> embossed{"......", "......", "..S...", "...H..", "......", "......"};
    // A selected button away from the pointer fills its inside with a checkerboard, light where x
    // + y is even and face colour elsewhere; under the pointer the plain ground returns. In the
    // last case the pointer arrives while the button is disabled, so hot() has to follow it even
    // then for the frame to appear on enabling.
    const Case cases[] = {
        {"up", {}, {"......", "......", "..k...", "......", "......", "......"}},
        {"up under the pointer", {Hover},
         {"HHHHHS", "H....S", "H.k..S", "H....S", "H....S", "SSSSSS"}},
        {"pressed", {HoldInside}, sunkenMark},
        {"held and dragged out: up, and no frame though no leave came",
         {Hover, HoldInside, DragOut},
         {"......", "......", "..k...", "......", "......", "......"}},
        {"selected", {Select},
         {"SSSSSH", "SHFHFH", "SFHFHH", "SHFkFH", "SFHFHH", "HHHHHH"}},
        {"selected under the pointer", {Select, Hover}, sunkenMark},
        {"pressed on the selected button", {Select, HoldInside}, sunkenMark},
        {"disabled", {Disable}, embossed},
        {"disabled under the pointer", {Hover, Disable}, embossed},
        {"disabled while selected", {Select, Disable}, embossed},
        {"enabled under the pointer", {Disable, Hover, Enable},
         {"HHHHHS", "H....S", "H.k..S", "H....S", "H....S", "SSSSSS"}},
    };
    showHost();
    for (const Case& c : cases) {
        // Each case puts its button in the same place, so a pointer left there by the case before
        // would make the new button hot from the start.
        parkPointer();
        // Destroyed at the end of each round, so that the next button neither overlaps this one
        // nor shares group 1 with it.
        std::unique_ptr<TSpeedButton> b(button(QRect(10, 10, 6, 6), 1));
        b->setGlyph(art({"ky", "yy"}));
        bool held = false;
        for (Step s : c.steps) {
            switch (s) {
            case Hover: hover(b.get()); break;
            case Select: b->setDown(true); break;
            case Disable: b->setEnabled(false); break;
            case Enable: b->setEnabled(true); break;
            case HoldInside:
                QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(2, 2));
                held = true;
                break;
            // Relative to the button, so this is up and to the left of it; a held button still
            // gets the move.
            case DragOut: QTest::mouseMove(b.get(), QPoint(-3, -3)); break;
            }
        }
        // Taken before the release below, which would change the look.
        EXPECT_EQ(shot(b.get()), lines(c.expected)) << c.what;
        // Releasing outside ends the press without a click or a change of selection, and keeps
        // QTest from carrying a held button into the next case.
        if (held)
            QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(-3, -3));
    }
}

TEST_F(SpeedButtonTest, DisabledTwoImageGlyphIsRecoloured)
{
    showHost();
    TSpeedButton* b = button(QRect(20, 20, 5, 4));
    b->setNumGlyphs(2);
    // Two images of 3x2 side by side: a disabled button takes the second, "wgr" over "ekb", and
    // places it at (1,1). There w, g and r come out light, dark and face coloured, k and b stay as
    // they are, and e, the colour of that image's bottom-left pixel, is not drawn.
    b->setGlyph(art({"rrrwgr", "rrrekb"}));
    b->setEnabled(false);
    EXPECT_EQ(shot(b), lines({".....", ".HSF.", "..kb.", "....."}));
}

// Placement in a 34 x 34 cell and a 39 x 36 command button, through the
// screen: every pixel of the placed image is the glyph pixel it stands for.
TEST_F(SpeedButtonTest, ImagesArePlacedAndCutAtTheButtonsEdges)
{
    struct Case { int w, h; bool pressed; int cellW, cellH; int left, top; };
    // The unpressed positions fit (cell - image + 1) / 2 in integer division, which rounds toward
    // zero: 16 in 34 gives 19 / 2 = 9, 15 gives 20 / 2 = 10, and 64 gives -29 / 2 = -14. Pressing
    // adds one to both left and top.
    const Case cases[] = {
        {16, 16, false, 34, 34, 9, 9},
        {16, 16, true, 34, 34, 10, 10},
        {15, 15, false, 34, 34, 10, 10},
        {15, 15, true, 34, 34, 11, 11},
        {64, 16, false, 34, 34, -14, 9},
        {32, 32, false, 39, 36, 4, 2},
        {32, 32, true, 39, 36, 5, 3},
    };
    // Each pixel's colour encodes its own position, so a picture shifted by a single pixel fails.
    // It also makes the bottom-left colour unique, so just one pixel drops out, and with blue at
    // 0x5A no glyph pixel can equal the ground.
    auto code = [](int x, int y) { return rgb(std::uint8_t(x), std::uint8_t(y), 0x5A); };
    showHost();
    for (const Case& c : cases) {
        std::unique_ptr<TSpeedButton> b(button(QRect(8, 7, c.cellW, c.cellH)));
        b->setGlyph(glyph_art::bitmapOf(c.w, c.h, code));
        if (c.pressed)
            QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(1, 1));
        const QImage image = host.grab(b->geometry()).toImage();
        // The outermost pixels are skipped because a pressed button draws its frame there.
        for (int y = 1; y < c.cellH - 1; ++y) {
            for (int x = 1; x < c.cellW - 1; ++x) {
                // Goes back from the button's pixel to the glyph's. For the 64 wide image, left is
                // -14, so x from 1 to 32 shows glyph columns 15 to 46 and both ends are cut off.
                const int ix = x - c.left;
                const int iy = y - c.top;
                const bool inside = ix >= 0 && ix < c.w && iy >= 0 && iy < c.h;
                // The bottom-left pixel gives the transparent colour, so the ground shows through
                // in its place.
                const bool key = ix == 0 && iy == c.h - 1;
                const Rgb expected = inside && !key ? code(ix, iy) : kGround;
                ASSERT_EQ(image.pixel(x, y) & 0x00FFFFFFu, expected)
                    << c.w << 'x' << c.h << (c.pressed ? " pressed" : "") << " at " << x << ','
                    << y;
            }
        }
        if (c.pressed)
            QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(1, 1));
    }
}

// A command button's image stands on a white ground that must not show.
TEST_F(SpeedButtonTest, CommandButtonImageLeavesItsWhiteGroundUndrawn)
{
    showHost();
    TSpeedButton* b = button(QRect(8, 40, 39, 36));
    // A 32x32 white image with a blue line in column 12, rows 8 to 23. Placed at (4,2), the line
    // must appear at x = 16, y = 10 to 25. The bottom-left pixel is white, so white is the colour
    // left out.
    Bitmap glyph = art(std::vector<std::string>(32, std::string(32, 'w')));
    for (int y = 8; y < 24; ++y)
        glyph.pixels[std::size_t(y) * 32 + 12] = rgb(0, 0, 255);
    b->setGlyph(glyph);
    const QImage image = host.grab(b->geometry()).toImage();
    // Covers the edge pixels too, since an idle flat button has no frame.
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 39; ++x)
            ASSERT_EQ(image.pixel(x, y) & 0x00FFFFFFu,
                      x == 4 + 12 && y >= 2 + 8 && y < 2 + 24 ? rgb(0, 0, 255) : kGround)
                << x << ',' << y;
}

// The mouse, step by step: where the left button goes down, moves and comes
// up, and what the button shows and holds after each step.
TEST_F(SpeedButtonTest, MouseFollowsPressDragAndRelease)
{
    enum Kind { Press, Move, Release, RightPress, RightRelease };
    struct Step {
        Kind kind;
        QPoint at;
        // Compared after each single step, so a wrong look in the middle of a drag is caught even
        // if the end is right.
        ButtonLook look;  // afterwards
    };
    struct Case {
        const char* what;
        int group;
        bool allowAllUp;
        bool startDown;
        std::vector<Step> steps;
        // Kept apart from the look: a held push button looks pressed, but down() tells only
        // whether the button is selected.
        bool down;   // at the end
        int clicks;  // clicked() signals
    };
    // Relative to the 34x34 button: in is inside, out lies just past the left edge and far past
    // the bottom right corner.
    const QPoint in(10, 10), out(-4, 12), far(60, 60);
    const ButtonLook up = ButtonLook::Up, pressed = ButtonLook::Pressed,
                     selected = ButtonLook::Selected;
    // What counts is where the left button comes up: inside gives one click whatever the path,
    // outside gives none and leaves the selection alone. A selected toggle that may not be raised
    // stays down but still reports its click.
    const Case cases[] = {
        {"push: press and release inside", 0, false, false,
         {{Press, in, pressed}, {Release, in, up}}, false, 1},
        {"push: drag out and back", 0, false, false,
         {{Press, in, pressed}, {Move, out, up}, {Move, far, up}, {Move, in, pressed},
          {Release, in, up}},
         false, 1},
        {"push: released outside", 0, false, false,
         {{Press, in, pressed}, {Move, out, up}, {Release, out, up}}, false, 0},
        {"toggle: up cell selected on release inside", 1, true, false,
         {{Press, in, pressed}, {Release, in, selected}}, true, 1},
        {"toggle: up cell released outside stays up", 1, true, false,
         {{Press, in, pressed}, {Move, far, up}, {Release, far, up}}, false, 0},
        {"toggle: selected cell keeps its look while held", 1, true, true,
         {{Press, in, selected}, {Move, out, selected}, {Move, in, selected},
          {Release, in, up}},
         false, 1},
        {"toggle: selected cell released outside stays selected", 1, true, true,
         {{Press, in, selected}, {Move, out, selected}, {Release, out, selected}}, true, 0},
        {"toggle: selected cell stays down without all-up", 1, false, true,
         {{Press, in, selected}, {Release, in, selected}}, true, 1},
        {"right button does nothing", 1, true, false,
         {{RightPress, in, up}, {RightRelease, in, up}}, false, 0},
        {"right button while the left is held changes nothing", 1, true, false,
         {{Press, in, pressed}, {RightPress, in, pressed}, {RightRelease, in, pressed},
          {Release, in, selected}},
         true, 1},
    };
    showHost();
    for (const Case& c : cases) {
        std::unique_ptr<TSpeedButton> b(button(QRect(30, 30, 34, 34), c.group));
        b->setAllowAllUp(c.allowAllUp);
        b->setDown(c.startDown);
        // Attached after setDown, so that only what the mouse steps cause is counted.
        QSignalSpy clicks(b.get(), &TSpeedButton::clicked);
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Press: QTest::mousePress(b.get(), Qt::LeftButton, {}, s.at); break;
            case Move: QTest::mouseMove(b.get(), s.at); break;
            case Release: QTest::mouseRelease(b.get(), Qt::LeftButton, {}, s.at); break;
            case RightPress: QTest::mousePress(b.get(), Qt::RightButton, {}, s.at); break;
            case RightRelease: QTest::mouseRelease(b.get(), Qt::RightButton, {}, s.at); break;
            }
            // EXPECT and not ASSERT: the remaining steps have to run, or the release would be
            // missing and QTest would still count the button as held.
            EXPECT_EQ(b->look(), s.look) << c.what << ", step at " << s.at.x() << ','
                                         << s.at.y();
        }
        EXPECT_EQ(b->down(), c.down) << c.what;
        EXPECT_EQ(clicks.count(), c.clicks) << c.what;
    }
}

TEST_F(SpeedButtonTest, DisabledOrHiddenButtonsIgnoreTheMouse)
{
    struct Case { const char* what; bool enabled; bool visible; bool startDown; };
    const Case cases[] = {
        {"disabled, up", false, true, false},
        {"disabled, selected", false, true, true},
        {"hidden, up", true, false, false},
        {"hidden, selected", true, false, true},
    };
    showHost();
    for (const Case& c : cases) {
        std::unique_ptr<TSpeedButton> b(button(QRect(30, 30, 34, 34), 1));
        // Selected before it is disabled or hidden, so the checks below also show that neither of
        // these, nor the mouse, takes the selection away.
        b->setDown(c.startDown);
        b->setEnabled(c.enabled);
        b->setVisible(c.visible);
        QSignalSpy clicks(b.get(), &TSpeedButton::clicked);
        QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_NE(b->look(), ButtonLook::Pressed) << c.what;
        QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(b->down(), c.startDown) << c.what;
        EXPECT_EQ(clicks.count(), 0) << c.what;
    }
}

// A button disabled while it is held must not come back pressed or act on a
// release it never saw.
TEST_F(SpeedButtonTest, DisablingWhileHeldForgetsThePress)
{
    showHost();
    // A toggle, so a press wrongly remembered would show twice: as a click and as a selection.
    TSpeedButton* b = button(QRect(30, 30, 34, 34), 1);
    QSignalSpy clicks(b, &TSpeedButton::clicked);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    b->setEnabled(false);
    // Sent while the button is disabled, so the button has no part in it, yet QTest notes that the
    // left button is up again.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    b->setEnabled(true);
    EXPECT_EQ(b->look(), ButtonLook::Up);
    EXPECT_FALSE(b->down());
    EXPECT_EQ(clicks.count(), 0);
}

// One group is the buttons of one index under one parent: at most one of
// them is down, and buttons of another index or parent are left alone.
TEST_F(SpeedButtonTest, GroupKeepsOneSelectionAmongSiblings)
{
    showHost();
    QWidget* otherParent = new QWidget(&host);
    otherParent->setGeometry(0, 80, 200, 40);
    otherParent->show();
    TSpeedButton* a = button(QRect(0, 0, 34, 34), 1);
    TSpeedButton* b = button(QRect(35, 0, 34, 34), 1);
    TSpeedButton* c = button(QRect(70, 0, 34, 34), 1);
    TSpeedButton* otherIndex = button(QRect(105, 0, 34, 34), 2);
    TSpeedButton* elsewhere = button(QRect(0, 0, 34, 34), 1, otherParent);
    // These two start selected, because a selection in the first group that wrongly reached them
    // would then be seen to raise them.
    otherIndex->setDown(true);
    elsewhere->setDown(true);
    auto downs = [&] {
        return std::vector<bool>{a->down(), b->down(), c->down(), otherIndex->down(),
                                 elsewhere->down()};
    };
    auto click = [](TSpeedButton* t) { QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(9, 9)); };

    click(a);
    EXPECT_EQ(downs(), (std::vector<bool>{true, false, false, true, true}));
    click(b);
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false, true, true}));
    click(b);  // raising the selected one leaves none selected
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false, true, true}));
    // Gives the next line a selected sibling to raise.
    click(c);
    a->setDown(true);  // from code too
    EXPECT_EQ(downs(), (std::vector<bool>{true, false, false, true, true}));
    a->setDown(false);  // raises only itself
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false, true, true}));
    c->setDown(true);
    // b changes group while it is up, so c stays selected in group 1. Selecting b then raises
    // otherIndex, its new sibling in group 2, and leaves c and elsewhere alone.
    b->setGroupIndex(2);
    b->setDown(true);  // now in the other group
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, true, false, true}));
}

TEST_F(SpeedButtonTest, SelectionAndNamesAreToldToAssistiveTechnology)
{
    showHost();
    TSpeedButton* a = button(QRect(0, 0, 34, 34), 1);
    TSpeedButton* b = button(QRect(35, 0, 34, 34), 1);
    TSpeedButton* push = button(QRect(70, 0, 39, 36), 0);
    a->setHint("a.bmp");
    b->setHint("b.bmp");
    push->setAccessibleName("Next page");
    // Created after the names are set, so the first take() holds only what happens from here on.
    // Each take() also empties the record, which makes every check cover just the steps since the
    // one before.
    AccessibleEvents told;

    a->setHint("open.bmp");  // a new page names the cell anew
    EXPECT_EQ(told.take(), (std::vector<std::string>{"open.bmp name"}));
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(9, 9));
    // The word names the state that changed, not its new value: a button being raised is told as
    // "checked" as well.
    EXPECT_EQ(told.take(), (std::vector<std::string>{"open.bmp checked"}));
    // Selecting another raises the first: both are told.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(9, 9));
    // The two notices may come in either order, so the size and the presence of each are checked
    // instead of the sequence.
    const std::vector<std::string> swapped = told.take();
    EXPECT_EQ(swapped.size(), 2u);
    EXPECT_NE(std::find(swapped.begin(), swapped.end(), "open.bmp checked"), swapped.end());
    EXPECT_NE(std::find(swapped.begin(), swapped.end(), "b.bmp checked"), swapped.end());
    b->setDown(false);  // from code too
    EXPECT_EQ(told.take(), (std::vector<std::string>{"b.bmp checked"}));
    b->setDown(false);  // no change, nothing told
    push->setDown(true);  // a push button never stays down
    QTest::mouseClick(push, Qt::LeftButton, {}, QPoint(9, 9));
    // Covers the three calls above together: a repeated setDown(false), a setDown(true) on a push
    // button, and a click that changes no selection.
    EXPECT_EQ(told.take(), (std::vector<std::string>{}));
}

// Assistive technology waits for the answer to its press; a command may show
// a modal window, so the click comes from the event loop after the answer,
// and a button gone by then is not clicked at all.
TEST_F(SpeedButtonTest, AssistiveTechnologyPressesOnceItsCallHasReturned)
{
    showHost();
    TSpeedButton* push = button(QRect(0, 0, 39, 36), 0);
    TSpeedButton* toggle = button(QRect(40, 0, 34, 34), 1);
    QSignalSpy pushed(push, &TSpeedButton::clicked);
    QSignalSpy toggled(toggle, &TSpeedButton::clicked);
    QAccessible::queryAccessibleInterface(push)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QAccessible::queryAccessibleInterface(toggle)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    // doAction has returned but the event loop has not run, so neither click nor selection may
    // have happened yet.
    EXPECT_EQ(pushed.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(toggle->down());
    // Delivers the waiting clicks, after which the toggle is selected just as by a mouse click.
    QCoreApplication::processEvents();
    EXPECT_EQ(pushed.count(), 1);
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggle->down());

    // The mouse still clicks at once.
    QTest::mouseClick(push, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(pushed.count(), 2);

    // Declared before the button and counted through a reference, so it can still be read when the
    // button is gone.
    int late = 0;
    auto* gone = button(QRect(80, 0, 39, 36), 0);
    QObject::connect(gone, &TSpeedButton::clicked, [&late] { ++late; });
    QAccessible::queryAccessibleInterface(gone)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // Deleted between the request and the event loop's next turn, while its click is still
    // waiting.
    delete gone;
    QCoreApplication::processEvents();
    EXPECT_EQ(late, 0);
}

// A button of a group is a toggle that can be checked; a push button is not.
// The widget holding them lists the shown ones only, the other children as
// Qt lists them.
TEST_F(SpeedButtonTest, GroupButtonsAreTogglesAndHiddenOnesAreNotListed)
{
    showHost();
    auto* grid = new QWidget(&host);
    grid->setGeometry(0, 0, 200, 80);
    grid->show();
    TSpeedButton* a = button(QRect(0, 0, 34, 34), 1, grid);
    TSpeedButton* b = button(QRect(35, 0, 34, 34), 1, grid);
    TSpeedButton* c = button(QRect(70, 0, 34, 34), 1, grid);
    TSpeedButton* push = button(QRect(0, 40, 39, 36), 0, grid);
    // A plain child that is never shown. It is listed all the same, because only hidden speed
    // buttons are left out.
    auto* note = new QWidget(grid);
    a->setHint("a.bmp");
    b->setHint("b.bmp");
    c->setHint("c.bmp");
    push->setAccessibleName("Next page");

    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(a);
    EXPECT_EQ(cell->role(), QAccessible::CheckBox);
    EXPECT_TRUE(cell->state().checkable);
    QAccessibleInterface* command = QAccessible::queryAccessibleInterface(push);
    EXPECT_EQ(command->role(), QAccessible::Button);
    EXPECT_FALSE(command->state().checkable);

    // Asks for the children anew at each call, so the list follows what has been hidden or shown
    // in the meantime.
    auto listed = [grid] {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
        std::vector<QObject*> children;
        for (int i = 0; i < face->childCount(); ++i)
            children.push_back(face->child(i)->object());
        return children;
    };
    EXPECT_EQ(listed(), (std::vector<QObject*>{a, b, c, push, note}));
    b->hide();
    c->hide();
    EXPECT_EQ(listed(), (std::vector<QObject*>{a, push, note}));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    // Positions count only the listed children: with b and c hidden, push moves from 3 to 1, and a
    // hidden button has no position at all.
    EXPECT_EQ(face->indexOfChild(QAccessible::queryAccessibleInterface(push)), 1);
    EXPECT_EQ(face->indexOfChild(QAccessible::queryAccessibleInterface(b)), -1);
    c->show();
    // c returns to its old place between a and push, not to the end.
    EXPECT_EQ(listed(), (std::vector<QObject*>{a, c, push, note}));
    delete grid;
}

TEST_F(SpeedButtonTest, PushButtonNeverStaysDown)
{
    showHost();
    TSpeedButton* push = button(QRect(0, 0, 39, 36), 0);
    push->setDown(true);
    EXPECT_FALSE(push->down());
    TSpeedButton* toggle = button(QRect(40, 0, 34, 34), 3);
    toggle->setDown(true);
    // Group 0 turns a selected toggle into a push button, which cannot stay down, so the change
    // itself has to raise it.
    toggle->setGroupIndex(0);
    EXPECT_FALSE(toggle->down());
    EXPECT_EQ(toggle->look(), ButtonLook::Up);
}

TEST_F(SpeedButtonTest, PointerEnteringAndLeavingRedrawsTheFrame)
{
    showHost();
    // Has no glyph, so the frame is the only thing that can appear in the picture.
    TSpeedButton* b = button(QRect(30, 30, 5, 4));
    const std::string bare = lines({".....", ".....", ".....", "....."});
    EXPECT_EQ(shot(b), bare);
    hover(b);
    // QTRY_* would report a mismatch to QTest, which gtest never hears of.
    const std::string framed = lines({"HHHHS", "H...S", "H...S", "SSSSS"});
    // The repaint may come later than the pointer event, so the picture is polled. The comparison
    // after it repeats the check because, unlike the wait, it prints both pictures when they
    // differ.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shot(b) == framed; }));
    EXPECT_EQ(shot(b), framed);
    // A point of the host well outside the button, so the button gets a real leave.
    QTest::mouseMove(&host, QPoint(150, 10));
    EXPECT_FALSE(b->hot());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shot(b) == bare; }));
    EXPECT_EQ(shot(b), bare);
}

TEST_F(SpeedButtonTest, HintIsTheTooltipOnlyWhileShown)
{
    showHost();
    TSpeedButton* b = button(QRect(0, 0, 34, 34));
    const auto tip = [b] { return toolTipShownFor(b, QPoint(5, 5)); };
    b->setHint("icon.bmp");
    EXPECT_EQ(tip(), QString());
    b->setShowHint(true);
    EXPECT_EQ(tip(), QString("icon.bmp"));
    b->setHint("");
    EXPECT_EQ(tip(), QString());
    b->setHint("a b.bmp");
    b->setShowHint(false);
    EXPECT_EQ(tip(), QString());
    // Turning the tooltip off only keeps the hint from being shown; the text itself is kept.
    EXPECT_EQ(b->hint(), "a b.bmp");
}

TEST_F(SpeedButtonTest, NeverTakesTheKeyboardFocusAndCountsStayInRange)
{
    // The host is not shown, as these properties need neither screen nor mouse.
    TSpeedButton* b = button(QRect(0, 0, 34, 34));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b->numGlyphs(), 1);
    struct Case { int set, expected; };
    // The rows share one button, so their order matters: after 3, the 0 is ignored and 3 stays; 9
    // is cut to 4; -1 is ignored and leaves that 4; then 2 is taken.
    const Case cases[] = {{3, 3}, {0, 3}, {9, 4}, {-1, 4}, {2, 2}};
    for (const Case& c : cases) {
        b->setNumGlyphs(c.set);
        EXPECT_EQ(b->numGlyphs(), c.expected) << c.set;
    }
}

}  // namespace
