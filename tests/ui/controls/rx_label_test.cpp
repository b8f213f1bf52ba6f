// The shadowed label pixel by pixel: its text in the highlight colour where a
// plain label puts it, and in its own colour one pixel right and down, drawn
// last; and it sizes itself to its text plus that pixel.
#include <QImage>
#include <gtest/gtest.h>

#include "ui/forms/form.h"
#include "ui/controls/label.h"
#include "ui/controls/rx_label.h"
#include "support/widget_render.h"

namespace {

// Labels fill no background, so only the text lands on the ground.
using widget_render::kGround;
using widget_render::rendered;

struct Case {
    const char* text;
    int pixelSize;
    bool bold;
    QColor colour;
};

TEST(RxLabel, DrawsTheHighlightAtItsPlaceThenTheTextOnePixelRightAndDown)
{
    const Case cases[] = {
        {"Pixmoor!", 19, true, QColor(0, 0, 0)},
        {"Vorlix", 13, false, QColor(0, 0, 128)},
        {"Wig & jar", 11, false, QColor(200, 96, 0)},

    };
    const QColor light(255, 255, 240);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TForm window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Light, light);
        // A label on a form takes its text colour from the role that goes
        // with the form's button-face ground.
        palette.setColor(QPalette::ButtonText, c.colour);
        palette.setColor(QPalette::Button, QColor(192, 192, 192));
        window.setPalette(palette);
        // Without smoothing every pixel is text or ground, so the two copies
        // can be told apart exactly.
        QFont font = window.font();
        font.setPixelSize(c.pixelSize);
        font.setBold(c.bold);
        font.setStyleStrategy(QFont::NoAntialias);

        auto* plain = new TLabel(&window);
        plain->setFont(font);
        plain->setCaption(c.text);
        auto* shadowed = new TRxLabel(&window);
        shadowed->setFont(font);
        shadowed->move(30, 40);
        shadowed->setCaption(c.text);

        EXPECT_EQ(shadowed->pos(), QPoint(30, 40));
        ASSERT_EQ(shadowed->size(), plain->size() + QSize(1, 1));

        const QImage text = rendered(*plain);
        const QImage image = rendered(*shadowed);
        auto ink = [&text](int x, int y) {
            return x >= 0 && y >= 0 && x < text.width() && y < text.height() &&
                   QColor(text.pixel(x, y)) != kGround;
        };
        int inked = 0, edges = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (ink(x, y)) {
                    ASSERT_EQ(QColor(text.pixel(x, y)), c.colour) << x << "," << y;
                }
                const QColor expected = ink(x - 1, y - 1) ? c.colour : ink(x, y) ? light : kGround;
                ASSERT_EQ(QColor(image.pixel(x, y)), expected) << x << "," << y;
                inked += ink(x, y);
                edges += expected == light;
            }
        }
        EXPECT_GT(inked, 10);
        EXPECT_GT(edges, 5);
    }
}

TEST(RxLabel, FollowsANewFontWhileSizedToItsText)
{
    TForm window;
    auto* label = new TRxLabel(&window);
    label->move(96, 8);
    label->setCaption("Pixmoor!");
    const QSize before = label->size();
    QFont font = label->font();
    font.setPixelSize(19);
    font.setBold(true);
    label->setFont(font);
    EXPECT_EQ(label->pos(), QPoint(96, 8));
    EXPECT_GT(label->width(), before.width());
    EXPECT_GT(label->height(), before.height());
    EXPECT_EQ(label->size(), label->sizeHint());
}

}  // namespace
