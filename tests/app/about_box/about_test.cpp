// The about box: its controls with their texts, fonts and places; the
// address in the invitation's gap; the pictures with their key colour clear;
// showing centred first and where it was closed after; and what closes it
// (OK, Enter, the close box) and what does not (Escape). The modal showing is
// driven from zero-delay timers inside its own loop.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/about_box/Unit3.h"
#include "ui/forms/application.h"
#include "ui/glyphs/resource_bitmap.h"
#include "support/widget_render.h"

namespace {

using widget_render::kGround;
using widget_render::rendered;

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<TApplication>();
        app->setTitle("Pixmoor!");
        // The about box is never the main window; a plain form stands in.
        app->CreateForm(mainWindow);
        app->CreateForm(aboutdlg);
        ASSERT_NE(aboutdlg, nullptr);
    }

    void TearDown() override { app.reset(); }

    // Shows the box modally; `whileShown` runs inside the modal loop. A box
    // still open after a few seconds is a failure and is hidden, so that a
    // fault ends the test instead of hanging it. Both timers end with the
    // showing, so neither outlives what it refers to.
    int showModal(std::function<void()> whileShown)
    {
        QTimer start;
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, std::move(whileShown));
        start.start(0);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the about box did not close";
            aboutdlg->hide();
        });
        watchdog.start(5000);
        return aboutdlg->ShowModal();
    }

    // The box's controls, which showing it makes; read here unshown.
    static Taboutdlg& controls()
    {
        aboutdlg->CreateControls();
        return *aboutdlg;
    }

    std::unique_ptr<TApplication> app;
    TForm* mainWindow = nullptr;
};

struct Place {
    const char* name;
    QWidget* control;
    QWidget* parent;
    QRect geometry;  // width and height 0: sized to its text
};

TEST_F(AboutBox, ControlsStandWhereTheLayoutPutsThemWithTheirTextsAndFonts)
{
    Taboutdlg& box = controls();
    EXPECT_EQ(box.Caption(), "About");
    EXPECT_EQ(box.size(), QSize(329, 231));

    const Place places[] = {
        {"Image1", box.Image1, &box, {16, 24, 33, 33}},
        {"RxLabel1", box.RxLabel1, &box, {96, 8, 0, 0}},
        {"Label2", box.Label2, &box, {138, 40, 0, 0}},
        {"Image2", box.Image2, &box, {280, 24, 33, 33}},
        {"Label1", box.Label1, &box, {55, 64, 0, 0}},
        {"RxLabel2", box.RxLabel2, &box, {175, 61, 0, 0}},
        {"Panel1", box.Panel1, &box, {8, 88, 313, 97}},
        {"Label3", box.Label3, box.Panel1, {8, 6, 297, 57}},
        {"Label4", box.Label4, box.Panel1, {8, 64, 289, 25}},
        {"Label5", box.Label5, box.Panel1, {8, 77, 0, 0}},
        {"BitBtn1", box.BitBtn1, &box, {124, 192, 81, 33}},
    };
    auto check = [&places] {
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            ASSERT_NE(p.control, nullptr);
            EXPECT_EQ(p.control->parentWidget(), p.parent);
            EXPECT_EQ(p.control->pos(), p.geometry.topLeft());
            if (p.geometry.width() > 0)
                EXPECT_EQ(p.control->size(), p.geometry.size());
            else
                EXPECT_EQ(p.control->size(), p.control->sizeHint());
        }
    };
    check();
    // A resizable frame: the controls keep their places at any size.
    box.resize(500, 120);
    check();

    EXPECT_EQ(box.RxLabel1->Caption(), "Pixmoor!");
    EXPECT_EQ(box.Label2->Caption(), "Version 0.9");
    EXPECT_EQ(box.RxLabel2->Caption(), "Vorlix");
    EXPECT_EQ(box.Panel1->Caption(), " ");
    EXPECT_EQ(box.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box.BitBtn1->Default());
    EXPECT_EQ(box.BitBtn1->ModalResult(), mrOk);
    // The texts of the build's settings, the invitation in its shape.
    EXPECT_EQ(box.Label1->Caption(), PIXMOOR_ABOUT_NOTICE);
    EXPECT_EQ(box.Label3->Caption(), PIXMOOR_ABOUT_TERMS);
    EXPECT_EQ(box.Label4->Caption(), std::string(PIXMOOR_ABOUT_INVITATION) + std::string(35, ' ') + ".");
    EXPECT_EQ(box.Label5->Caption(), PIXMOOR_ABOUT_CONTACT);
    EXPECT_TRUE(box.Label3->wordWrap());
    EXPECT_TRUE(box.Label4->wordWrap());

    // The maker's name shares the notice's line, to its right.
    EXPECT_GE(box.RxLabel2->x(), box.Label1->x() + box.Label1->width());

    EXPECT_EQ(box.RxLabel1->font().pixelSize(), 19);
    EXPECT_TRUE(box.RxLabel1->font().bold());
    EXPECT_EQ(box.RxLabel2->font().pixelSize(), 13);
    EXPECT_FALSE(box.RxLabel2->font().bold());
    for (QWidget* label : {static_cast<QWidget*>(box.Label1), static_cast<QWidget*>(box.Label2),
                           static_cast<QWidget*>(box.Label3), static_cast<QWidget*>(box.Label4),
                           static_cast<QWidget*>(box.Label5)}) {
        EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_FALSE(label->autoFillBackground());
    }
    // The address is drawn in navy, the other texts in the window's text colour.
    const QImage address = rendered(*box.Label5);
    int navy = 0;
    for (int y = 0; y < address.height(); ++y)
        for (int x = 0; x < address.width(); ++x)
            navy += QColor(address.pixel(x, y)) == QColor(0, 0, 128);
    EXPECT_GT(navy, 10);
    for (QWidget* label : {static_cast<QWidget*>(box.RxLabel1), static_cast<QWidget*>(box.RxLabel2),
                           static_cast<QWidget*>(box.Label1), static_cast<QWidget*>(box.Label4)})
        EXPECT_EQ(label->palette().color(label->foregroundRole()), box.palette().color(QPalette::WindowText));
}

TEST_F(AboutBox, TheAddressStandsInTheInvitationsGapBeforeItsFullStop)
{
    TLabel& invitation = *controls().Label4;
    const QImage text = rendered(invitation);
    const QRect address = aboutdlg->Label5->geometry().translated(-invitation.pos());
    // The address starts the second line, 13 pixels down.
    EXPECT_EQ(address.topLeft(), QPoint(0, 13));
    auto inked = [&text](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, text.height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, text.width()); ++x)
                n += QColor(text.pixel(x, y)) != kGround;
        return n;
    };
    EXPECT_GT(inked(0, text.width(), 0, 13), 50) << "the sentence on the first line";
    EXPECT_EQ(inked(0, address.right() + 2, 13, text.height()), 0) << "nothing under the address";
    EXPECT_GT(inked(address.right() + 2, text.width(), 13, text.height()), 0) << "the full stop after it";
}

TEST_F(AboutBox, PicturesShowWithTheirKeyColourClear)
{
    struct Picture {
        const char* path;
        TImage* image;
    };
    controls();
    for (const Picture& p : {Picture{":/images/icon.bmp", aboutdlg->Image1},
                             Picture{":/images/emblem.bmp", aboutdlg->Image2}}) {
        SCOPED_TRACE(p.path);
        const pixmoor::Bitmap bitmap = loadResourceBitmap(QString::fromLatin1(p.path));
        ASSERT_EQ(bitmap.width, 32);
        ASSERT_EQ(bitmap.height, 32);
        EXPECT_EQ(p.image->Picture().pixels, bitmap.pixels);
        const pixmoor::Rgb key = bitmap.at(0, 31);
        const QImage shown = rendered(*p.image);
        int clear = 0;
        for (int y = 0; y < 33; ++y) {
            for (int x = 0; x < 33; ++x) {
                QColor expected = kGround;
                if (x < 32 && y < 32 && bitmap.at(x, y) != key)
                    expected = QColor::fromRgb(QRgb(bitmap.at(x, y)));
                clear += x < 32 && y < 32 && expected == kGround;
                ASSERT_EQ(QColor(shown.pixel(x, y)), expected) << x << "," << y;
            }
        }
        EXPECT_GT(clear, 0);
    }
    // The emblem stands on white.
    EXPECT_EQ(aboutdlg->Image2->Picture().at(0, 31), pixmoor::rgb(255, 255, 255));

    // The icon the windows show is the same picture, its key colour clear.
    const QImage icon = ProgramIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const pixmoor::Bitmap bitmap = aboutdlg->Image1->Picture();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (bitmap.at(x, y) == bitmap.at(0, 31)) {
                ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y;
            } else {
                ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
                ASSERT_EQ(pixel & 0xFFFFFFu, bitmap.at(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(AboutBox, ShowsCentredFirstThenWhereItWasClosedWithTheSameContent)
{
    const QRect area = aboutdlg->screen()->availableGeometry();
    QRect first, closedAt;
    showModal([&] {
        first = aboutdlg->geometry();
        aboutdlg->move(area.left() + 40, area.top() + 30);
        closedAt = aboutdlg->geometry();
        aboutdlg->BitBtn1->click();
    });
    EXPECT_EQ(first.size(), QSize(329, 231));
    // Centred, give or take the frame round the client area.
    EXPECT_LE(std::abs(first.center().x() - area.center().x()), 4);
    EXPECT_LE(std::abs(first.center().y() - area.center().y()), 4);
    EXPECT_NE(closedAt.topLeft(), first.topLeft());
    EXPECT_FALSE(aboutdlg->isVisible());

    const std::string terms = aboutdlg->Label3->Caption();
    const QString invitation = aboutdlg->Label4->text();
    for (int again = 0; again < 2; ++again) {
        QRect shown;
        showModal([&] {
            shown = aboutdlg->geometry();
            aboutdlg->BitBtn1->click();
        });
        EXPECT_EQ(shown, closedAt) << again;
        EXPECT_EQ(aboutdlg->Label3->Caption(), terms);
        EXPECT_EQ(aboutdlg->Label4->text(), invitation);
    }
}

TEST_F(AboutBox, IsAChildWindowOfTheMainWindowAndKeepsItsFrame)
{
    QWindow* parent = nullptr;
    Qt::WindowFlags flags;
    for (int again = 0; again < 2; ++again) {
        showModal([&] {
            ASSERT_NE(aboutdlg->windowHandle(), nullptr);
            parent = aboutdlg->windowHandle()->transientParent();
            flags = aboutdlg->windowHandle()->flags();
            aboutdlg->BitBtn1->click();
        });
        ASSERT_NE(mainWindow->windowHandle(), nullptr);
        EXPECT_EQ(parent, mainWindow->windowHandle()) << again;
        // An ordinary window's frame, every box in it, not a dialog's.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << again;
        EXPECT_FALSE(flags & Qt::CustomizeWindowHint) << again;
    }
}

TEST_F(AboutBox, OkEnterAndTheCloseBoxCloseItAndEscapeDoesNot)
{
    struct Way {
        const char* name;
        std::function<void()> act;
        bool closes;
    };
    auto key = [](Qt::Key k, bool onButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [=] {
            QWidget* target = onButton ? aboutdlg->focusWidget() : static_cast<QWidget*>(aboutdlg);
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, k, modifiers);
        };
    };
    const Way ways[] = {
        {"OK clicked", [] { QTest::mouseClick(aboutdlg->BitBtn1, Qt::LeftButton); }, true},
        {"Enter on the focused control", key(Qt::Key_Return, true), true},
        {"Enter in the window", key(Qt::Key_Return, false), true},
        {"keypad Enter", key(Qt::Key_Enter, false, Qt::KeypadModifier), true},
        {"close box", [] { aboutdlg->windowHandle()->close(); }, true},
        {"Escape on the focused control", key(Qt::Key_Escape, true), false},
        {"Escape in the window", key(Qt::Key_Escape, false), false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool openAfter = false;
        QWidget* focus = nullptr;
        showModal([&] {
            focus = aboutdlg->focusWidget();
            // Keys, clicks and closing are delivered at once; a box that
            // stayed open is closed with OK.
            way.act();
            openAfter = aboutdlg->isVisible();
            if (openAfter)
                aboutdlg->BitBtn1->click();
        });
        EXPECT_EQ(focus, aboutdlg->BitBtn1);
        EXPECT_EQ(openAfter, !way.closes);
        EXPECT_FALSE(aboutdlg->isVisible());
        // Closed, not destroyed: the next about command shows it again.
        ASSERT_NE(aboutdlg, nullptr);
    }
}

}  // namespace
