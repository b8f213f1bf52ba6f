// The inspector's two pictures. Every picture is drawn at whole pixels with
// no scaling by the painter: the enlargement is made by the core, so each
// source pixel is an exact square on the screen too.
#include "app/inspector/InspectorViews.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/inspector/PixelGrid.h"
#include "ui/text/shown_text.h"

namespace {

constexpr int kMargin = 8;
constexpr int kFrameGap = 2;   // between a picture and its frame
constexpr int kPieceGap = 16;  // at least, between the strip's pieces

const char* lookWord(pixmoor::ButtonLook look)
{
    switch (look) {
    case pixmoor::ButtonLook::Up:
        return "up";
    case pixmoor::ButtonLook::Disabled:
        return "disabled";
    case pixmoor::ButtonLook::Pressed:
        return "pressed";
    case pixmoor::ButtonLook::Selected:
        return "selected";
    }
    return "";
}

// To assistive technology the two pictures are pictures, not empty panes;
// so is every widget marked as one.
constexpr const char* kPictureProperty = "inspectorPicture";

QAccessibleInterface* pictureFactory(const QString&, QObject* object)
{
    if (qobject_cast<InspectorStripView*>(object) || qobject_cast<InspectorLooksView*>(object) ||
        (object && object->isWidgetType() && object->property(kPictureProperty).toBool()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void installPictureFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    (void)installed;
}

int wheelSteps(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    return delta > 0 ? 1 : delta < 0 ? -1 : 0;
}

// Ctrl+wheel over either picture changes the enlargement; a plain wheel
// scrolls the view the picture stands in.
template <class View>
void zoomOnControlWheel(View* view, QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (const int steps = wheelSteps(event))
            emit view->zoomBy(steps);
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace

void markAsPicture(QWidget& widget)
{
    installPictureFactory();
    widget.setProperty(kPictureProperty, true);
}

const char* lookFaceName(pixmoor::LookFace face)
{
    switch (face) {
    case pixmoor::LookFace::Button:
        return "Button face";
    case pixmoor::LookFace::Dark:
        return "Dark face";
    case pixmoor::LookFace::Checkerboard:
        return "Checkerboard";
    }
    return "";
}

QImage pictureImage(const pixmoor::CellPicture& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // Each pixel is 0xFFRRGGBB or 0: the layout Format_ARGB32 holds.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + std::size_t(y) * std::size_t(picture.width),
                    std::size_t(picture.width) * 4);
    return image;
}

// ---------------------------------------------------------------- strip

InspectorStripView::InspectorStripView(QWidget* parent) : QWidget(parent)
{
    installPictureFactory();
    // Never squeezed: the scroll area round it scrolls instead.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Enlarged glyph"));
}

void InspectorStripView::setStrip(const pixmoor::Bitmap* bitmap, int imageCount, int scale)
{
    bitmap_ = bitmap && !bitmap->empty() ? bitmap : nullptr;
    imageCount_ = imageCount;
    scale_ = scale;
    if (marked_ && (!bitmap_ || marked_->x() >= bitmap_->width || marked_->y() >= bitmap_->height))
        marked_.reset();
    relayout();
}

pixmoor::StripLayout InspectorStripView::layoutFor(int width, int height, int imageCount, int scale) const
{
    // The gap leaves room for each label beside the next piece.
    const pixmoor::StripLayout probe = pixmoor::layoutStrip(width, height, imageCount, scale, 0);
    int gap = kPieceGap;
    for (const pixmoor::StripPart& part : probe.parts)
        gap = std::max(gap, labelWidth(part, imageCount) - part.sourceWidth * scale + kPieceGap);
    return pixmoor::layoutStrip(width, height, imageCount, scale, gap);
}

QSize InspectorStripView::sizeFor(int width, int height, int imageCount, int scale) const
{
    return sizeOf(layoutFor(width, height, imageCount, scale), imageCount);
}

QSize InspectorStripView::sizeOf(const pixmoor::StripLayout& layout, int imageCount) const
{
    // The last label may reach past its piece.
    int right = layout.width;
    for (const pixmoor::StripPart& part : layout.parts)
        right = std::max(right, part.left + labelWidth(part, imageCount));
    const int frame = 2 * (kFrameGap + 1);
    return QSize(right + frame + 2 * kMargin, layout.height + frame + fontMetrics().height() + 4 + 2 * kMargin);
}

void InspectorStripView::relayout()
{
    enlarged_ = QImage();
    layout_ = {};
    labelHeight_ = fontMetrics().height() + 4;
    if (bitmap_) {
        layout_ = layoutFor(bitmap_->width, bitmap_->height, imageCount_, scale_);
        enlarged_ = pictureImage(pixmoor::enlarged(pixmoor::opaquePicture(*bitmap_), scale_));
    }
    QString description;
    if (bitmap_) {
        description = QStringLiteral("%1 x %2 pixels, %3 images, enlarged %4 times")
                          .arg(bitmap_->width)
                          .arg(bitmap_->height)
                          .arg(imageCount_)
                          .arg(scale_);
    }
    setAccessibleDescription(description);
    updateGeometry();
    adjustSize();
    update();
}

int InspectorStripView::labelWidth(const pixmoor::StripPart& part, int imageCount) const
{
    return fontMetrics().horizontalAdvance(pixmoor::shownText(label(part, imageCount)));
}

std::string InspectorStripView::label(const pixmoor::StripPart& part, int imageCount)
{
    if (part.image < 0)
        return "never shown";
    std::string text = std::to_string(part.image) + ":";
    const auto looks = pixmoor::looksOfImage(imageCount, part.image);
    for (std::size_t k = 0; k < looks.size(); ++k)
        text += (k ? ", " : " ") + std::string(lookWord(looks[k]));
    if (looks.empty())
        text += " unused";
    return text;
}

QPoint InspectorStripView::stripOrigin() const
{
    return QPoint(kMargin + kFrameGap + 1, kMargin + labelHeight_ + kFrameGap + 1);
}

QSize InspectorStripView::sizeHint() const
{
    if (!bitmap_)
        return QSize(2 * kMargin, 2 * kMargin);
    return sizeOf(layout_, imageCount_);
}

void InspectorStripView::paintEvent(QPaintEvent*)
{
    if (!bitmap_ || enlarged_.isNull())
        return;
    QPainter painter(this);
    const QPoint origin = stripOrigin();
    const QColor frameColour = palette().color(QPalette::WindowText);
    for (const pixmoor::StripPart& part : layout_.parts) {
        const QRect piece(origin.x() + part.left, origin.y(), part.sourceWidth * layout_.scale, layout_.height);
        painter.drawImage(piece.topLeft(), enlarged_,
                          QRect(part.sourceLeft * layout_.scale, 0, piece.width(), piece.height()));
        if (pixelGrid_)
            paintPixelGrid(painter, piece, layout_.scale);
        QPen pen(frameColour);
        if (part.image < 0)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(piece.adjusted(-kFrameGap - 1, -kFrameGap - 1, kFrameGap, kFrameGap));
        painter.drawText(QPoint(piece.left() - kFrameGap - 1, kMargin + fontMetrics().ascent()),
                         pixmoor::shownText(label(part, imageCount_)));
    }
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight));
        focus.setStyle(Qt::DotLine);
        painter.setPen(focus);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (marked_ && hasFocus()) {
        // The keyboard's pixel: a square in both black and white, seen on
        // any colour.
        for (const pixmoor::StripPart& part : layout_.parts) {
            const int x = marked_->x() - part.sourceLeft;
            if (x < 0 || x >= part.sourceWidth)
                continue;
            const QRect square(origin.x() + part.left + x * layout_.scale, origin.y() + marked_->y() * layout_.scale,
                               layout_.scale, layout_.scale);
            painter.setPen(Qt::black);
            painter.drawRect(square.adjusted(-2, -2, 1, 1));
            painter.setPen(Qt::white);
            painter.drawRect(square.adjusted(-1, -1, 0, 0));
        }
    }
}

void InspectorStripView::setPixelGrid(bool shown)
{
    if (shown == pixelGrid_)
        return;
    pixelGrid_ = shown;
    update();
}

void InspectorStripView::point(const QPoint& widgetPos)
{
    const QPoint at = widgetPos - stripOrigin();
    const auto pixel = pixmoor::stripPixelAt(layout_, at.x(), at.y());
    if (pixel)
        emit pixelPointed(pixel->x, pixel->y);
    else
        emit pixelPointed(-1, -1);
}

void InspectorStripView::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        pressedAt_.reset();
        emit dragStarted();
        return;
    }
    point(event->position().toPoint());
}

void InspectorStripView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && bitmap_)
        pressedAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void InspectorStripView::mouseReleaseEvent(QMouseEvent* event)
{
    pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

void InspectorStripView::leaveEvent(QEvent* event)
{
    emit pixelPointed(-1, -1);
    QWidget::leaveEvent(event);
}

void InspectorStripView::keyPressEvent(QKeyEvent* event)
{
    if (!bitmap_) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint at = marked_.value_or(QPoint(0, 0));
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 8 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        at.rx() -= step;
        break;
    case Qt::Key_Right:
        at.rx() += step;
        break;
    case Qt::Key_Up:
        at.ry() -= step;
        break;
    case Qt::Key_Down:
        at.ry() += step;
        break;
    case Qt::Key_Home:
        at = QPoint(0, 0);
        break;
    case Qt::Key_End:
        at = QPoint(bitmap_->width - 1, bitmap_->height - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (marked_ || event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        at.setX(std::clamp(at.x(), 0, bitmap_->width - 1));
        at.setY(std::clamp(at.y(), 0, bitmap_->height - 1));
    } else {
        at = QPoint(0, 0);  // the first arrow marks the top-left pixel
    }
    marked_ = at;
    update();
    emit pixelPointed(at.x(), at.y());
}

void InspectorStripView::wheelEvent(QWheelEvent* event)
{
    zoomOnControlWheel(this, event);
}

void InspectorStripView::focusInEvent(QFocusEvent* event)
{
    update();
    if (marked_)
        emit pixelPointed(marked_->x(), marked_->y());
    QWidget::focusInEvent(event);
}

void InspectorStripView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

// ---------------------------------------------------------------- looks

InspectorLooksView::InspectorLooksView(QWidget* parent) : QWidget(parent)
{
    installPictureFactory();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Looks"));
}

void InspectorLooksView::setLooks(std::vector<pixmoor::CellPicture> looks, int scale, pixmoor::Rgb buttonFace)
{
    looks_ = std::move(looks);
    scale_ = scale;
    trueSize_.clear();
    enlarged_.clear();
    cellWidth_ = 0;
    cellHeight_ = 0;
    for (const pixmoor::CellPicture& look : looks_) {
        cellWidth_ = std::max(cellWidth_, look.width);
        cellHeight_ = std::max(cellHeight_, look.height);
        for (pixmoor::LookFace face : pixmoor::kLookFaces) {
            trueSize_.push_back(pictureImage(pixmoor::onFace(look, 1, face, buttonFace)));
            enlarged_.push_back(pictureImage(pixmoor::onFace(look, scale, face, buttonFace)));
        }
    }
    QString description;
    if (!looks_.empty())
        description = QStringLiteral("Up, hot, pressed, selected and disabled, each on the button face, a dark "
                                     "face and a checkerboard, at true size and enlarged %1 times")
                          .arg(scale_);
    setAccessibleDescription(description);
    updateGeometry();
    adjustSize();
    update();
}

void InspectorLooksView::setGridLook(int index)
{
    if (index == gridLook_)
        return;
    gridLook_ = index;
    update();
}

int InspectorLooksView::nameWidth() const
{
    int width = 0;
    for (const InspectedLook& look : kInspectedLooks)
        width = std::max(width, fontMetrics().horizontalAdvance(QString::fromLatin1(look.name)));
    return width + fontMetrics().horizontalAdvance(QStringLiteral(" (in the grid)")) + kMargin;
}

int InspectorLooksView::headerHeight() const
{
    return fontMetrics().height() + 6;
}

int InspectorLooksView::columnWidth() const
{
    int text = 0;
    for (pixmoor::LookFace face : pixmoor::kLookFaces)
        text = std::max(text, fontMetrics().horizontalAdvance(QString::fromLatin1(lookFaceName(face))));
    return std::max(cellWidth_ + kMargin + cellWidth_ * scale_, text) + 2 * kMargin;
}

int InspectorLooksView::rowHeight() const
{
    return std::max(cellHeight_ * scale_, fontMetrics().height()) + kMargin;
}

QRect InspectorLooksView::pictureRect(int index, pixmoor::LookFace face, bool enlargedPicture) const
{
    const int left = kMargin + nameWidth() + int(face) * columnWidth();
    const int top = kMargin + headerHeight() + index * rowHeight();
    if (!enlargedPicture)
        return QRect(left, top, cellWidth_, cellHeight_);
    return QRect(left + cellWidth_ + kMargin, top, cellWidth_ * scale_, cellHeight_ * scale_);
}

QSize InspectorLooksView::sizeHint() const
{
    if (looks_.empty())
        return QSize(2 * kMargin, 2 * kMargin);
    return QSize(2 * kMargin + nameWidth() + 3 * columnWidth(),
                 2 * kMargin + headerHeight() + int(looks_.size()) * rowHeight());
}

void InspectorLooksView::paintEvent(QPaintEvent*)
{
    if (looks_.empty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (pixmoor::LookFace face : pixmoor::kLookFaces)
        painter.drawText(pictureRect(0, face, false).left(), kMargin + fontMetrics().ascent(),
                         QString::fromLatin1(lookFaceName(face)));
    for (int i = 0; i < int(looks_.size()) && i < kInspectedLookCount; ++i) {
        QString name = QString::fromLatin1(kInspectedLooks[i].name);
        QFont font = this->font();
        if (i == gridLook_) {
            name += QStringLiteral(" (in the grid)");
            font.setBold(true);
        }
        painter.setFont(font);
        painter.drawText(kMargin, pictureRect(i, pixmoor::LookFace::Button, false).top() + fontMetrics().ascent(), name);
        for (pixmoor::LookFace face : pixmoor::kLookFaces) {
            const std::size_t k = std::size_t(i) * 3 + std::size_t(face);
            painter.drawImage(pictureRect(i, face, false).topLeft(), trueSize_[k]);
            painter.drawImage(pictureRect(i, face, true).topLeft(), enlarged_[k]);
        }
    }
}

void InspectorLooksView::wheelEvent(QWheelEvent* event)
{
    zoomOnControlWheel(this, event);
}
