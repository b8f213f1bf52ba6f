// The bitmap button as a real widget: the OK and Cancel kinds answering
// Enter and Escape in their window and closing a modal form, accelerators,
// and the glyph strip's disabled image on the screen.
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "core/text/errors.h"
#include "ui/forms/application.h"
#include "ui/controls/bit_btn.h"
#include "ui/forms/form.h"

namespace {

// Tests bitmap buttons in a window that holds a list and three of them: one of the OK kind, one of
// the Cancel kind and one with a glyph of its own. The click handlers append each button's caption
// to clicks, so the order of entries tells which button answered which key. Keys are mostly sent
// to the list, to show that they reach a button without the focus. The glyph tests compare pixels
// with the colours below, first in the images the button makes and then in the button as drawn.
constexpr pixmoor::Rgb kKey = pixmoor::rgb(128, 0, 128);
constexpr pixmoor::Rgb kRed = pixmoor::rgb(255, 0, 0);
constexpr pixmoor::Rgb kGrey = pixmoor::rgb(128, 128, 128);
constexpr pixmoor::Rgb kWhite = pixmoor::rgb(255, 255, 255);
// Palette colours unlike each other and unlike the glyph's, so a pixel found later can only have
// come from one role.
const QColor kFace(10, 20, 30);
const QColor kLight(40, 50, 60);
const QColor kDark(70, 80, 90);

// Two 4 x 4 images on the key colour: a red block, then a grey block with
// a white pixel.
pixmoor::Bitmap twoImageGlyph()
{
    pixmoor::Bitmap glyph;
    glyph.width = 8;
    glyph.height = 4;
    // Both images start as key colour throughout: 8 x 4 makes 32 pixels.
    glyph.pixels.assign(32, kKey);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x) {
            // The images lie side by side, so the second is 4 pixels further along the same row:
            // for x = 1, y = 1 red goes to pixel 9 and grey to pixel 13.
            glyph.pixels[std::size_t(y * 8 + x)] = kRed;
            glyph.pixels[std::size_t(y * 8 + 4 + x)] = kGrey;
        }
    }
    // Pixel 31, the last of the strip, is (3, 3) in the second image.
    glyph.pixels[std::size_t(3 * 8 + 4 + 3)] = kWhite;
    return glyph;
}

// Looks for one fully opaque pixel of the colour. The alpha of the colour asked for is ignored,
// while see-through pixels are skipped even where their colour bits match.
bool contains(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255 && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

// The window and its buttons, built anew for each test. The application is declared first so that
// it outlives the widgets, and the recorder stands in for message boxes throughout, so an
// unexpected error cannot stop a test at a modal box.
class BitBtnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setFixedClientSize(300, 200);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Button, kFace);
        pal.setColor(QPalette::Light, kLight);
        pal.setColor(QPalette::Dark, kDark);
        // Set on the window, from which the buttons inherit it.
        window.setPalette(pal);
        list = new QListWidget(&window);
        list->setGeometry(0, 0, 150, 200);
        ok = new TBitBtn(&window);
        ok->setKind(bkOK);
        // Given after the kind, which brings the caption "OK" with it; the ampersand makes Alt+O
        // the accelerator.
        ok->setCaption("&OK");
        ok->setGeometry(200, 10, 89, 31);
        cancel = new TBitBtn(&window);
        cancel->setKind(bkCancel);
        cancel->setCaption("&Cancel");
        cancel->setGeometry(200, 50, 89, 31);
        save = new TBitBtn(&window);
        save->setCaption("&Save Dir");
        save->setGlyph(twoImageGlyph());
        // Splits the 8-pixel strip into two images 4 pixels wide.
        save->setNumGlyphs(2);
        save->setGeometry(200, 150, 89, 31);
        for (TBitBtn* button : {ok, cancel, save}) {
            // The button is captured by value, because the loop variable is gone by the time a
            // click comes.
            button->OnClick = [this, button](QObject* sender) {
                EXPECT_EQ(sender, button);
                clicks.push_back(button->Caption());
            };
        }
    }

    void showActive()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // Accelerators work only in the active window, so being exposed is not enough.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The focus is put on the list so that no button takes Enter for itself.
        list->setFocus();
    }

    TApplication app;
    BoxRecorder boxes;
    TForm window;
    QListWidget* list = nullptr;
    TBitBtn* ok = nullptr;
    TBitBtn* cancel = nullptr;
    TBitBtn* save = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(BitBtnTest, KindsBringTheirRoleResultAndCaption)
{
    struct Case {
        TBitBtnKind kind;
        bool isDefault;
        bool isCancel;
        int result;
        const char* caption;
    };
    const Case cases[] = {{bkOK, true, false, mrOk, "OK"}, {bkCancel, false, true, mrCancel, "Cancel"}};
    for (const Case& c : cases) {
        // A fresh button without a parent, so nothing but its kind can have set the values checked
        // below.
        TBitBtn button;
        button.setKind(c.kind);
        EXPECT_EQ(button.Kind(), c.kind);
        EXPECT_EQ(button.Default(), c.isDefault);
        EXPECT_EQ(button.Cancel(), c.isCancel);
        EXPECT_EQ(button.ModalResult(), c.result);
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(button.NumGlyphs(), 2);
        EXPECT_FALSE(button.icon().isNull());
    }
    // A caption given first stays; a glyph of one's own makes it custom.
    EXPECT_EQ(ok->Caption(), "&OK");
    EXPECT_EQ(save->Kind(), bkCustom);
    EXPECT_EQ(save->ModalResult(), mrNone);
}

TEST_F(BitBtnTest, EnterAndEscapeReachTheDefaultAndCancelButtons)
{
    showActive();
    QTest::keyClick(list, Qt::Key_Return);
    // Qt reports the keypad's Enter as a key of its own, apart from Return.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);  // not Enter alone
    // The focused button takes Enter itself.
    cancel->setFocus();
    // The Cancel button has the focus here, so Return must press it and not the default button.
    QTest::keyClick(cancel, Qt::Key_Return);
    // A disabled default button is passed over.
    ok->setEnabled(false);
    QTest::keyClick(list, Qt::Key_Return);
    // Six presses give four clicks: Return and keypad Enter press OK, Escape and the focused
    // Return press Cancel, and Ctrl+Return and the Return with OK disabled press nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"&OK", "&OK", "&Cancel", "&Cancel"}));
}

TEST_F(BitBtnTest, AcceleratorsPressTheirButtons)
{
    showActive();
    // An accelerator presses its button visibly, so the click comes a
    // moment later.
    for (Qt::Key key : {Qt::Key_S, Qt::Key_O, Qt::Key_C}) {
        // Each key waits for its own click before the next is sent, which keeps the order in
        // clicks fixed.
        const std::size_t before = clicks.size();
        QTest::keyClick(list, key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.size() > before; }, 2000)) << key;
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Save Dir", "&OK", "&Cancel"}));
}

TEST_F(BitBtnTest, KeysCloseAModalFormWithTheButtonsResult)
{
    struct Case {
        Qt::Key key;
        int result;
        const char* clicked;
    };
    const Case cases[] = {{Qt::Key_Return, mrOk, "&OK"}, {Qt::Key_Escape, mrCancel, "&Cancel"}};
    for (const Case& c : cases) {
        clicks.clear();
        // ShowModal does not return until the form closes, so the key is queued beforehand and
        // sent from inside the modal loop. Holding c by reference is sound because ShowModal
        // returns within the same turn of the loop.
        QTimer::singleShot(0, list, [this, &c] {
            list->setFocus();
            QTest::keyClick(list, c.key);
        });
        // The same window is shown for both cases, so it must open again after being closed.
        EXPECT_EQ(window.ShowModal(), c.result);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(clicks, (std::vector<std::string>{c.clicked}));
    }
}

TEST_F(BitBtnTest, DisabledButtonShowsTheGlyphsSecondImage)
{
    const QImage normal = save->glyphImage(true);
    const QImage disabled = save->glyphImage(false);
    ASSERT_EQ(normal.size(), QSize(4, 4));
    ASSERT_EQ(disabled.size(), QSize(4, 4));
    // kRed carries no alpha, so the opaque alpha byte is added to match Qt's pixel value.
    EXPECT_EQ(normal.pixel(1, 1), 0xFF000000u | kRed);
    EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0);  // the key colour is clear
    // The disabled image comes from the second half of the strip, recoloured from the palette:
    // grey at (1, 1) becomes the dark colour and white at (3, 3) the light one.
    EXPECT_EQ(disabled.pixel(1, 1), kDark.rgb());
    EXPECT_EQ(disabled.pixel(3, 3), kLight.rgb());
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);

    // What the screen shows of it.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QImage shown = save->grab().toImage();
    EXPECT_TRUE(contains(shown, qRgb(255, 0, 0)));
    save->setEnabled(false);
    shown = save->grab().toImage();
    // Red occurs only in the first image, so its absence, with the dark colour present, shows that
    // the button changed images.
    EXPECT_FALSE(contains(shown, qRgb(255, 0, 0)));
    EXPECT_TRUE(contains(shown, kDark.rgb()));
}

TEST_F(BitBtnTest, StandardGlyphsHaveTheirColourOnlyWhileEnabled)
{
    // Finds an opaque pixel of one pure primary, 0 for red, 1 for green, 2 for blue. The other two
    // channels are reached by wrapping round: for green they are 2 and 0, and both must be zero.
    // The limit of 100 lets darker shades such as 128 count as well.
    const auto hasHue = [](const QImage& image, int channel) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
                if (qAlpha(p) == 255 && c[channel] > 100 && c[(channel + 1) % 3] == 0 && c[(channel + 2) % 3] == 0)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasHue(ok->glyphImage(true), 1));      // green check mark
    EXPECT_TRUE(hasHue(cancel->glyphImage(true), 0));  // red cross
    EXPECT_FALSE(hasHue(ok->glyphImage(false), 1));
    EXPECT_FALSE(hasHue(cancel->glyphImage(false), 0));
    // Guards against an empty disabled image, which would pass the two checks above.
    EXPECT_TRUE(contains(ok->glyphImage(false), kDark.rgb()));
}

TEST_F(BitBtnTest, ErrorInTheClickHandlerGoesToTheErrorBox)
{
    // Replaces the recording handler, so this click is seen only through the message box.
    save->OnClick = [](QObject*) { throw pixmoor::InOutError("File not found", 2); };
    showActive();
    QTest::mouseClick(save, Qt::LeftButton);
    // Exactly one box, holding the error's message without its number.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "File not found");
}

}  // namespace
