// The fractional scales. Nearest neighbour is core's rule, which samples as
// Qt's raster painter does; smooth scaling is Qt's own, drawn on an image of
// the scale's device pixel ratio as a widget on such a screen draws it.
#include "app/inspector/InspectorScales.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/inspector/InspectorViews.h"
#include "core/images/fractional_scale.h"
#include "core/images/glyph_strip.h"

namespace {

// Shows one icon at each of core's scale percents, a row for each, by nearest neighbour and
// smooth, at true size and enlarged. setGlyph keeps the icon and drops the old pictures; build
// makes the new ones once, when paintEvent or picture first needs them. The layout methods work
// from the icon's size alone, so the widget can be measured without building anything. pictureRect
// places what paintEvent draws, and sizeHint adds up the same widths and heights, so they must
// change together.
constexpr int kMargin = 8;
// The copy of the largest scale is enlarged to about this many pixels.
constexpr int kLargeSide = 200;
constexpr int kMaxZoom = 4;

// Every pixel made a zoom x zoom square, whatever its alpha.
QImage enlargedImage(const QImage& image, int zoom)
{
    if (image.isNull() || zoom <= 1)
        return image;
    // The copy keeps the source's format, and both are read as QRgb, so the image must have 32
    // bits a pixel.
    QImage out(image.width() * zoom, image.height() * zoom, image.format());
    if (out.isNull())
        return {};
    for (int y = 0; y < out.height(); ++y) {
        // Whole division repeats each source row and column zoom times: at zoom 3, rows 0 to 2
        // come from row 0.
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y / zoom));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            to[x] = from[x / zoom];
    }
    return out;
}

QString percentText(int percent)
{
    return QStringLiteral("%1 %").arg(percent);
}

QString crispText(int percent)
{
    return pixmoor::crispAt(percent) ? QStringLiteral("crisp") : QStringLiteral("uneven or soft");
}

QString describe()
{
    // Each percent goes into the full list and into just one of the other two, which fill %1, %2
    // and %3 below.
    QStringList all, crisp, uneven;
    for (int percent : pixmoor::kScalePercents) {
        all << QString::number(percent);
        (pixmoor::crispAt(percent) ? crisp : uneven) << QString::number(percent);
    }
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("The up look as a toolkit draws an icon at %1 percent, by nearest neighbour and smooth, "
                          "at true size and enlarged: every pixel an equal square at %2 percent; at %3 percent "
                          "nearest neighbour draws pixels of two sizes and smooth scaling blurs them")
        .arg(all.join(comma), crisp.join(comma), uneven.join(comma));
}

}  // namespace

InspectorScalesView::InspectorScalesView(QWidget* parent) : QWidget(parent)
{
    markAsPicture(*this);
    // Fixed both ways: the size is the one sizeHint works out, which setGlyph applies after each
    // change of icon.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // In the inspector's Tab cycle, as the other pictures are.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Fractional scales"));
}

void InspectorScalesView::setGlyph(const pixmoor::Bitmap* bitmap, int imageCount)
{
    // A null bitmap becomes an empty icon, which clears the view by the same path as a new glyph.
    pixmoor::CellPicture icon = bitmap ? pixmoor::iconPicture(*bitmap, imageCount) : pixmoor::CellPicture{};
    // Drawn again for another enlargement of the inspector: kept.
    if (icon.width == icon_.width && icon.height == icon_.height && icon.pixels == icon_.pixels)
        return;
    // The pictures belong to the old icon, so the flag and all four lists are reset together;
    // build appends and would otherwise leave old rows in front.
    icon_ = std::move(icon);
    built_ = false;
    nearest_.clear();
    smooth_.clear();
    nearestLarge_.clear();
    smoothLarge_.clear();
    setAccessibleDescription(icon_.width > 0 ? describe() : QString());
    // The layout is told first that the hint changed, then the widget takes its new size and
    // repaints.
    updateGeometry();
    adjustSize();
    update();
}

QImage InspectorScalesView::icon() const
{
    return pictureImage(icon_);
}

QImage InspectorScalesView::smoothAtScale(const QImage& icon, int percent)
{
    if (icon.isNull())
        return {};
    QImage out(pixmoor::scaledSide(icon.width(), percent), pixmoor::scaledSide(icon.height(), percent),
               QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    // A new QImage holds undefined pixels, and the icon is blended over them, so they are cleared
    // first.
    out.fill(Qt::transparent);
    // The painter now counts in the icon's own units: at 150 percent a 16 pixel icon is drawn into
    // a 16 unit square that covers 24 pixels.
    out.setDevicePixelRatio(percent / 100.0);
    // Transparent first: the key colour's pixels weigh nothing in the blend.
    const QImage source = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, icon.width(), icon.height()), source);
    painter.end();
    // Back to plain pixels, so the enlarging and the painting start from a ratio of 1.
    out.setDevicePixelRatio(1);
    return out;
}

// One enlargement for all rows, taken from the largest scale, so the enlarged copies keep their
// sizes relative to each other.
int InspectorScalesView::zoom() const
{
    if (icon_.width <= 0)
        return 1;
    const int largest = pixmoor::kScalePercents[pixmoor::kScaleCount - 1];
    const int side = std::max(pixmoor::scaledSide(icon_.width, largest), pixmoor::scaledSide(icon_.height, largest));
    // A largest side of 64 gives 200 / 64 = 3, a side of 20 is held to 4, and one of 250 gives 0,
    // raised to 1.
    int zoom = std::clamp(kLargeSide / std::max(side, 1), 1, kMaxZoom);
    // Widened before multiplying, so large sides do not overflow an int. The loop then lowers the
    // zoom until the enlarged area is within the limit, but stops at 1.
    const long long area = (long long)pixmoor::scaledSide(icon_.width, largest) * pixmoor::scaledSide(icon_.height, largest);
    while (zoom > 1 && area * zoom * zoom > pixmoor::kMaxEnlargedPixels)
        --zoom;
    return zoom;
}

void InspectorScalesView::build() const
{
    if (built_)
        return;
    // Set before the check for an empty icon, so a view without one does not try again at each
    // paint.
    built_ = true;
    if (icon_.width <= 0)
        return;
    const QImage icon = pictureImage(icon_);
    const int z = zoom();
    for (int percent : pixmoor::kScalePercents) {
        // Every percent adds one entry to each list, a null image included, so a row number
        // indexes all four alike. Where nearest neighbour gives nothing, smooth scaling is not
        // tried.
        QImage nearest = pictureImage(pixmoor::nearestAtScale(icon_, percent));
        QImage smooth = nearest.isNull() ? QImage() : smoothAtScale(icon, percent);
        nearestLarge_.push_back(enlargedImage(nearest, z));
        smoothLarge_.push_back(enlargedImage(smooth, z));
        nearest_.push_back(std::move(nearest));
        smooth_.push_back(std::move(smooth));
    }
}

QImage InspectorScalesView::picture(int row, bool smooth) const
{
    build();
    const std::vector<QImage>& pictures = smooth ? smooth_ : nearest_;
    // The lists stay empty without an icon, so this also answers for a view that shows nothing.
    if (row < 0 || row >= int(pictures.size()))
        return {};
    return pictures[std::size_t(row)];
}

QSize InspectorScalesView::logical(int width, int height) const
{
    // One pixel of the picture to one of the screen.
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that no pixel is cut off: 25 pixels at a screen ratio of 1.5 take 17 units.
    return QSize(int(std::ceil(width / ratio)), int(std::ceil(height / ratio)));
}

int InspectorScalesView::labelWidth() const
{
    // Measured once for a font: the layout asks on every save.
    if (!textWidths_.measured || textWidths_.font != font()) {
        int width = 0;
        for (int percent : pixmoor::kScalePercents)
            width = std::max({width, fontMetrics().horizontalAdvance(percentText(percent)),
                              fontMetrics().horizontalAdvance(crispText(percent))});
        // The heading width is stored along with the label width; columnWidth reads it from here.
        textWidths_ = {true, font(), width + kMargin,
                       std::max(fontMetrics().horizontalAdvance(QStringLiteral("Nearest neighbour")),
                                fontMetrics().horizontalAdvance(QStringLiteral("Smooth")))};
    }
    return textWidths_.label;
}

// Both columns are as wide as the largest scale needs: 32 units at zoom 4 make 32 + 8 + 128, and
// 16 of margin, 184 in all, or more if a heading is wider.
int InspectorScalesView::columnWidth() const
{
    const int largest = pixmoor::kScalePercents[pixmoor::kScaleCount - 1];
    const QSize device = logical(pixmoor::scaledSide(icon_.width, largest), 0);
    const int pictures = device.width() + kMargin + device.width() * zoom();
    // Called for what it stores: textWidths_.heading may be unset or from another font until then.
    labelWidth();
    return std::max(pictures, textWidths_.heading) + 2 * kMargin;
}

int InspectorScalesView::rowHeight(int row) const
{
    const int percent = pixmoor::kScalePercents[row];
    const QSize device = logical(0, pixmoor::scaledSide(icon_.height, percent));
    // At least two lines of text high, as the percent and the verdict on it stand one under the
    // other.
    return std::max(device.height() * zoom(), 2 * fontMetrics().height()) + kMargin;
}

// Rows differ in height, so those above are summed. A row of kScaleCount gives the bottom of the
// last one, which sizeHint uses.
int InspectorScalesView::rowTop(int row) const
{
    int top = kMargin + fontMetrics().height() + 6;
    for (int r = 0; r < row; ++r)
        top += rowHeight(r);
    return top;
}

QRect InspectorScalesView::pictureRect(int row, bool smooth, bool enlargedCopy) const
{
    if (icon_.width <= 0 || row < 0 || row >= pixmoor::kScaleCount)
        return {};
    const int percent = pixmoor::kScalePercents[row];
    const QSize device = logical(pixmoor::scaledSide(icon_.width, percent), pixmoor::scaledSide(icon_.height, percent));
    const int largest = pixmoor::kScalePercents[pixmoor::kScaleCount - 1];
    const int widest = logical(pixmoor::scaledSide(icon_.width, largest), 0).width();
    int left = kMargin + labelWidth() + (smooth ? columnWidth() : 0);
    if (!enlargedCopy)
        return QRect(QPoint(left, rowTop(row)), device);
    // Set off by the widest true-size picture, not this row's own, so the enlarged copies line up
    // down the column.
    left += widest + kMargin;
    return QRect(QPoint(left, rowTop(row)), device * zoom());
}

QSize InspectorScalesView::sizeHint() const
{
    if (icon_.width <= 0)
        return QSize(2 * kMargin, 2 * kMargin);
    return QSize(2 * kMargin + labelWidth() + 2 * columnWidth(), rowTop(pixmoor::kScaleCount) + kMargin);
}

void InspectorScalesView::paintEvent(QPaintEvent*)
{
    if (icon_.width <= 0)
        return;
    build();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // drawText takes the baseline, so the ascent is added to the top edge, here and for the
    // labels.
    const int headingTop = kMargin + fontMetrics().ascent();
    painter.drawText(pictureRect(0, false, false).left(), headingTop, QStringLiteral("Nearest neighbour"));
    painter.drawText(pictureRect(0, true, false).left(), headingTop, QStringLiteral("Smooth"));
    const qreal ratio = devicePixelRatioF();
    for (int row = 0; row < pixmoor::kScaleCount; ++row) {
        const int percent = pixmoor::kScalePercents[row];
        const int top = rowTop(row);
        painter.drawText(kMargin, top + fontMetrics().ascent(), percentText(percent));
        painter.drawText(kMargin, top + fontMetrics().height() + fontMetrics().ascent(), crispText(percent));
        // A row that could not be made keeps its labels and its place, and the rows after it are
        // still drawn.
        if (row >= int(nearest_.size()) || nearest_[std::size_t(row)].isNull()) {
            painter.drawText(pictureRect(row, false, false).left(), top + fontMetrics().ascent(),
                             QStringLiteral("too large to show"));
            continue;
        }
        for (bool smooth : {false, true}) {
            for (bool large : {false, true}) {
                QImage image = (smooth ? (large ? smoothLarge_ : smooth_) : (large ? nearestLarge_ : nearest_))
                    [std::size_t(row)];
                // Set on a local copy, so the kept picture stays at 1. With the screen's ratio,
                // one image pixel falls on one screen pixel and Qt does not scale it again.
                image.setDevicePixelRatio(ratio);
                painter.drawImage(pictureRect(row, smooth, large).topLeft(), image);
            }
        }
    }
    // Drawn last, so the pictures do not cover it.
    paintFocusFrame(painter, *this);
}

void InspectorScalesView::focusInEvent(QFocusEvent* event)
{
    // A repaint lets the frame drawn in paintEvent follow the focus.
    update();
    QWidget::focusInEvent(event);
}

void InspectorScalesView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}
