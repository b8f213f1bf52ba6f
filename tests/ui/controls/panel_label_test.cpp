// The panel's lowered one-pixel bevel with a blank caption that shows
// nothing, and the label sized to its text where the layout put it.
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include "ui/forms/form.h"
#include "ui/controls/label.h"
#include "ui/controls/panel.h"

namespace {

TEST(Panel, DrawsALoweredOuterBevelAndItsBlankCaptionShowsNothing)
{
    TForm window;
    QPalette palette = window.palette();
    const QColor face(212, 208, 200), light(255, 255, 255), dark(128, 128, 128);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(palette);

    auto* panel = new TPanel(&window);
    panel->setGeometry(8, 8, 40, 20);
    panel->setCaption(" ");
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);

    QImage image(panel->size(), QImage::Format_RGB32);
    panel->render(&image);
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (int x = 0; x < right; ++x) {
        EXPECT_EQ(QColor(image.pixel(x, 0)), dark) << x;
        EXPECT_EQ(QColor(image.pixel(x + 1, bottom)), light) << x;
    }
    for (int y = 0; y < bottom; ++y) {
        EXPECT_EQ(QColor(image.pixel(0, y)), dark) << y;
        EXPECT_EQ(QColor(image.pixel(right, y + 1)), light) << y;
    }
    // No inner bevel and no text: everything inside is the face colour.
    for (int y = 1; y < bottom; ++y)
        for (int x = 1; x < right; ++x)
            ASSERT_EQ(QColor(image.pixel(x, y)), face) << x << "," << y;
}

TEST(Label, SizesItselfToItsTextAndKeepsItsPlace)
{
    TForm window;
    auto* label = new TLabel(&window);
    label->move(200, 240);
    label->setCaption("# Glyphs");
    const QFontMetrics metrics(label->font());
    EXPECT_EQ(label->pos(), QPoint(200, 240));
    // The whole text fits, with at most a pixel or two to spare.
    const int advance = metrics.horizontalAdvance(QStringLiteral("# Glyphs"));
    EXPECT_GE(label->width(), advance);
    EXPECT_LE(label->width(), advance + 2);
    EXPECT_GE(label->height(), metrics.height());
    EXPECT_LE(label->height(), metrics.height() + 2);
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

}  // namespace
