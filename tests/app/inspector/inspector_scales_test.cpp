// The inspector's fractional scales against Qt's own drawing of the same
// icon at each device pixel ratio: a QIcon of the up image painted on an
// image of that ratio, without smoothing and with it, pixel for pixel; the
// key colour never bleeds into a smooth edge; and the view shows each
// picture one to a screen pixel with its enlarged copy beside it.
#include <QAccessible>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <string>
#include <vector>

#include "app/inspector/InspectorScales.h"
#include "app/inspector/inspected_art.h"
#include "core/images/fractional_scale.h"
#include "support/widget_render.h"

namespace {

using inspected_art::file;

// Qt's drawing of `icon` as a widget on a screen of percent / 100 draws it.
QImage qtDrawing(const QImage& icon, int percent, bool smooth)
{
    const qreal ratio = percent / 100.0;
    QImage out(pixmoor::scaledSide(icon.width(), percent), pixmoor::scaledSide(icon.height(), percent),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    out.setDevicePixelRatio(ratio);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    QIcon(QPixmap::fromImage(icon)).paint(&painter, QRect(0, 0, icon.width(), icon.height()));
    painter.end();
    out.setDevicePixelRatio(1);
    return out;
}

// Where two pictures of one size first differ, or "" where they do not.
std::string firstDifference(const QImage& ours, const QImage& qt)
{
    if (ours.size() != qt.size())
        return "sizes differ";
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = qt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
                       " against " + std::to_string(b.pixel(x, y));
    return "";
}

class InspectorScalesTest : public inspected_art::InspectedArtTest {};

TEST_F(InspectorScalesTest, EachScaleIsQtsOwnDrawingOfTheIcon)
{
    // An odd-sized up image of single-pixel lines, whose key is magenta,
    // beside a second image the icon leaves out.
    folder.write("glyph.bmp", file({
                                  "mkmwmkmrrrrrrr",
                                  "kkkkkkkrrrrrrr",
                                  "mkmbmkmrrrrrrr",
                                  "mmmmmmmrrrrrrr",
                                  "mkmemkmrrrrrrr",
                                  "kkkkkkkrrrrrrr",
                                  "mkmymkmrrrrrrr",
                              }));
    TInspector* inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    ASSERT_EQ(inspector->imageCount(), 2);
    InspectorScalesView* scales = inspector->scalesView();
    const QImage icon = scales->icon();
    ASSERT_EQ(icon.size(), QSize(7, 7));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the key colour is transparent";

    for (int row = 0; row < pixmoor::kScaleCount; ++row) {
        const int percent = pixmoor::kScalePercents[row];
        SCOPED_TRACE(std::to_string(percent) + " %");
        for (bool smooth : {false, true}) {
            const QImage ours = scales->picture(row, smooth);
            ASSERT_FALSE(ours.isNull());
            EXPECT_EQ(firstDifference(ours, qtDrawing(icon, percent, smooth)), "") << (smooth ? "smooth" : "nearest");
        }
        // The key colour weighs nothing: every pixel is a blend of the
        // glyph's own colours with transparency, none with magenta's.
        const QImage smooth = scales->picture(row, true);
        for (int y = 0; y < smooth.height(); ++y)
            for (int x = 0; x < smooth.width(); ++x) {
                const QColor c = QColor::fromRgba(smooth.pixel(x, y));
                if (c.alpha() == 0)
                    continue;
                // Black, white, blue, green and yellow: red and blue are
                // never both above green but in blue, which has no red.
                ASSERT_FALSE(c.red() > c.green() + 8 && c.blue() > c.green() + 8)
                    << x << "," << y << " is tinted by the key colour";
            }
        if (!pixmoor::crispAt(percent)) {
            bool blended = false;
            for (int y = 0; y < smooth.height() && !blended; ++y)
                for (int x = 0; x < smooth.width() && !blended; ++x)
                    blended = qAlpha(smooth.pixel(x, y)) > 0 && qAlpha(smooth.pixel(x, y)) < 255;
            EXPECT_TRUE(blended) << "smooth scaling blends the edges";
        }
    }
}

TEST_F(InspectorScalesTest, TheViewShowsEachPictureAndItsEnlargedCopy)
{
    folder.write("glyph.bmp", file({
                                  "mkw",
                                  "kwk",
                                  "mbm",
                              }));
    TInspector* inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    InspectorScalesView* scales = inspector->scalesView();
    const QImage shown = widget_render::rendered(*scales);
    const int zoom = scales->zoom();
    EXPECT_GT(zoom, 1);
    for (int row = 0; row < pixmoor::kScaleCount; ++row) {
        SCOPED_TRACE(pixmoor::kScalePercents[row]);
        const QImage nearest = scales->picture(row, false);
        const QRect at = scales->pictureRect(row, false, false);
        const QRect large = scales->pictureRect(row, false, true);
        ASSERT_EQ(at.size(), nearest.size());
        ASSERT_EQ(large.size(), nearest.size() * zoom);
        EXPECT_FALSE(at.intersects(large));
        for (int y = 0; y < nearest.height(); ++y)
            for (int x = 0; x < nearest.width(); ++x) {
                const QRgb p = nearest.pixel(x, y);
                if (qAlpha(p) != 255)
                    continue;
                ASSERT_EQ(shown.pixel(at.topLeft() + QPoint(x, y)) & 0xFFFFFF, p & 0xFFFFFF) << x << "," << y;
                ASSERT_EQ(shown.pixel(large.topLeft() + QPoint(x, y) * zoom + QPoint(zoom - 1, zoom - 1)) & 0xFFFFFF,
                          p & 0xFFFFFF);
            }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(scales)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(scales)->text(QAccessible::Name), "Fractional scales");
    EXPECT_TRUE(scales->accessibleDescription().contains("every pixel an equal square at 100, 200, 300 percent"));

    // A file that shows no picture shows no scales.
    ASSERT_TRUE(rewrite(inspector, {'B', 'M'}, [&] { return inspector->status() == TInspector::Status::Broken; }));
    EXPECT_TRUE(scales->picture(0, false).isNull());
    EXPECT_EQ(scales->sizeHint(), QSize(16, 16));
}

}  // namespace
