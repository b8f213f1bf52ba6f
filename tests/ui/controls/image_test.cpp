// The picture at the top left of its box, unscaled, and, when transparent,
// the parent's ground showing wherever the bottom-left pixel's colour is.
#include <QImage>
#include <gtest/gtest.h>

#include "ui/controls/image.h"
#include "support/widget_render.h"

namespace {

using pixmoor::Bitmap;
using pixmoor::Rgb;
using pixmoor::rgb;

using widget_render::kGround;
using widget_render::rendered;

QColor colour(Rgb c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kRed = rgb(200, 0, 0);
constexpr Rgb kTeal = rgb(0, 128, 128);
constexpr Rgb kYellow = rgb(255, 255, 0);

// Rows top to bottom; the bottom-left pixel is white, and white also stands
// at the top right, so the key applies wherever its colour is.
Bitmap picture()
{
    return Bitmap{3, 2, {kRed, kTeal, kWhite, kWhite, kYellow, kRed}};
}

TEST(Image, DrawsThePictureAtTheTopLeftWithItsKeyColourClearWhenTransparent)
{
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        TImage widget;
        widget.resize(5, 4);
        widget.setTransparent(transparent);
        const Bitmap bitmap = picture();
        widget.setPicture(bitmap);
        const QImage image = rendered(widget);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QColor expected = kGround;
                if (x < bitmap.width && y < bitmap.height) {
                    const Rgb c = bitmap.at(x, y);
                    if (!(transparent && c == kWhite))
                        expected = colour(c);
                }
                EXPECT_EQ(QColor(image.pixel(x, y)), expected) << x << "," << y;
            }
        }
    }
}

TEST(Image, APictureLargerThanItsBoxIsCutAtTheBox)
{
    Bitmap big{40, 30, std::vector<Rgb>(40 * 30, kTeal)};
    big.pixels[std::size_t(29) * 40] = kWhite;  // the key, bottom left only
    TImage widget;
    widget.resize(33, 33);
    widget.setTransparent(true);
    widget.setPicture(big);
    const QImage image = rendered(widget);
    EXPECT_EQ(QColor(image.pixel(32, 0)), colour(kTeal));
    EXPECT_EQ(QColor(image.pixel(0, 29)), kGround);
    EXPECT_EQ(QColor(image.pixel(0, 30)), kGround);
}

TEST(Image, NothingUsableToDrawLeavesTheGround)
{
    const Bitmap broken[] = {
        Bitmap{},
        Bitmap{4, 4, std::vector<Rgb>(3, kRed)},   // fewer pixels than its size
        Bitmap{-2, 3, {}},
    };
    for (const Bitmap& bitmap : broken) {
        TImage widget;
        widget.resize(6, 6);
        widget.setTransparent(true);
        widget.setPicture(bitmap);
        const QImage image = rendered(widget);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(QColor(image.pixel(x, y)), kGround) << bitmap.width << " " << x << "," << y;
    }
}

}  // namespace
