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

// Clear space round the content of both views; the looks table also uses it to pad its columns and
// rows.
constexpr int kMargin = 8;
constexpr int kFrameGap = 2;   // between a picture and its frame
constexpr int kPieceGap = 16;  // at least, between the strip's pieces

// The words the strip's labels are built from. A value outside the enum falls through the switch
// to an empty string.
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

// To assistive technology every widget marked as a picture is one, not an
// empty pane.
constexpr const char* kPictureProperty = "inspectorPicture";

// Qt asks each installed factory in turn for an object's interface. Returning null for unmarked
// objects leaves them to the other factories, so ordinary widgets keep their usual roles. The
// isWidgetType() test has to come before the static_cast.
QAccessibleInterface* pictureFactory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(kPictureProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void installPictureFactory()
{
    // A function-local static is initialised once, so the factory is installed on the first call
    // however many views are made.
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    (void)installed;
}

// One step for each event, whatever the size of its delta: 120 and 15 both give 1, and -240 gives
// -1. A purely horizontal turn gives 0.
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
    // With Ctrl held the event is accepted even when it brings no step, so a sideways turn does
    // not scroll the surrounding view while the user is zooming.
    if (event->modifiers() & Qt::ControlModifier) {
        if (const int steps = wheelSteps(event))
            emit view->zoomBy(steps);
        event->accept();
        return;
    }
    // An ignored wheel event is passed on to the parent widget, which is how a plain wheel comes
    // to scroll.
    event->ignore();
}

}  // namespace

// The platform's own bindings for Close, with Escape and Ctrl+W added where they are absent. The
// contains() test keeps a key from being listed twice on platforms that already bind Ctrl+W to
// Close.
QList<QKeySequence> closeKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!keys.contains(key))
            keys.append(key);
    return keys;
}

// Both views call this late in their paintEvent so that the dotted frame lies over the content.
// Their focus handlers call update(), without which the frame would not follow the focus.
void paintFocusFrame(QPainter& painter, const QWidget& widget)
{
    if (!widget.hasFocus())
        return;
    QPen focus(widget.palette().color(QPalette::Highlight));
    focus.setStyle(Qt::DotLine);
    painter.setPen(focus);
    // A one-pixel pen draws a rectangle one pixel wider and higher than the QRect given, so the
    // right and bottom edges are pulled in by one to stay inside the widget.
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

// Call this before anything asks for the widget's accessible interface: Qt keeps the interface it
// made first, and a mark set later would not change its role. Both constructors therefore do it as
// their first step.
void markAsPicture(QWidget& widget)
{
    installPictureFactory();
    widget.setProperty(kPictureProperty, true);
}

// These texts are both measured in measureTexts() and painted as column headings, so a longer name
// widens the columns by itself.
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

// Copies the picture into an image that owns its pixels. With `opaque` the format ignores alpha,
// so the painter need not blend, but a pixel of 0 would then show as black; pass false where
// unpainted pixels must stay transparent. An empty picture or a failed allocation gives a null
// image.
QImage pictureImage(const pixmoor::CellPicture& picture, bool opaque)
{
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    QImage image(picture.width, picture.height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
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
    markAsPicture(*this);
    // Never squeezed: the scroll area round it scrolls instead.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and pointing at a pixel
    // would report nothing.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Enlarged glyph"));
}

// Keeps the pointer, not a copy: the bitmap must outlive its use here, until another call replaces
// it. A null or empty bitmap is stored as null, so the other methods need to test for null alone.
void InspectorStripView::setStrip(const pixmoor::Bitmap* bitmap, int imageCount, int scale)
{
    bitmap_ = bitmap && !bitmap->empty() ? bitmap : nullptr;
    imageCount_ = imageCount;
    scale_ = scale;
    // The keyboard's mark survives a new bitmap if it still lies inside it. Marked at x = 40, it
    // is kept for a width of 48 and dropped for a width of 32.
    if (marked_ && (!bitmap_ || marked_->x() >= bitmap_->width || marked_->y() >= bitmap_->height))
        marked_.reset();
    relayout();
}

// Lays the strip out twice: a probe without a gap supplies the parts, whose labels are measured,
// and the second layout uses the one gap that suits the most demanding part. For example, a label
// 100 wide over a piece of 16 x 4 = 64 asks for 100 - 64 + 16 = 52, so the next piece starts 16
// beyond the label's end.
pixmoor::StripLayout InspectorStripView::layoutFor(int width, int height, int imageCount, int scale) const
{
    // The gap leaves room for each label beside the next piece.
    const pixmoor::StripLayout probe = pixmoor::layoutStrip(width, height, imageCount, scale, 0);
    int gap = kPieceGap;
    for (const pixmoor::StripPart& part : probe.parts)
        gap = std::max(gap, labelWidth(part, imageCount) - part.sourceWidth * scale + kPieceGap);
    return pixmoor::layoutStrip(width, height, imageCount, scale, gap);
}

// Answers for a size and scale that need not be the current ones, so a caller can try a scale
// without changing the view.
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
    // Gap and one-pixel line on both sides: 2 * (2 + 1) = 6. The sum has to agree with
    // stripOrigin() and with the frame drawn in paintEvent(), or the frame is cut off or the space
    // is uneven.
    const int frame = 2 * (kFrameGap + 1);
    return QSize(right + frame + 2 * kMargin, layout.height + frame + fontMetrics().height() + 4 + 2 * kMargin);
}

// Brings the layout, label height, description and widget size into line with the bitmap, image
// count and scale. The enlarged picture is only marked stale here; paintEvent() makes it. The size
// is compared along with the pixels because equal pixels can belong to another shape, such as 32 x
// 16 against 16 x 32.
void InspectorStripView::relayout()
{
    // A save that left the pixels as they were keeps the picture made.
    if (!bitmap_ || bitmap_->pixels != madeOf_ || enlarged_.height() != bitmap_->height * scale_ ||
        enlarged_.width() != bitmap_->width * scale_)
        made_ = false;
    const pixmoor::StripLayout before = layout_;
    layout_ = {};
    labelHeight_ = fontMetrics().height() + 4;
    if (bitmap_)
        layout_ = layoutFor(bitmap_->width, bitmap_->height, imageCount_, scale_);
    QString description = QStringLiteral("No picture");
    if (bitmap_) {
        description = QStringLiteral("%1 x %2 pixels, %3 images, enlarged %4 times")
                          .arg(bitmap_->width)
                          .arg(bitmap_->height)
                          .arg(imageCount_)
                          .arg(scale_);
    }
    if (description != accessibleDescription())
        setAccessibleDescription(description);
    // `before` was taken ahead of the new layout for this test. The widget asks for a new size
    // only when the strip's measures or its number of parts changed; adjustSize() then applies
    // sizeHint(), which reads the new layout_.
    if (layout_.width != before.width || layout_.height != before.height || layout_.parts.size() != before.parts.size()) {
        updateGeometry();
        adjustSize();
    }
    update();
}

// Measured once for each pair of image count and image, since label() depends on nothing else. The
// widths hold for one font, so changeEvent() empties the cache when the font changes. If label()
// comes to depend on more, the key must grow with it.
int InspectorStripView::labelWidth(const pixmoor::StripPart& part, int imageCount) const
{
    const auto key = std::make_pair(imageCount, part.image);
    auto it = labelWidths_.find(key);
    if (it == labelWidths_.end())
        it = labelWidths_.emplace(key, fontMetrics().horizontalAdvance(pixmoor::shownText(label(part, imageCount)))).first;
    return it->second;
}

void InspectorStripView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        labelWidths_.clear();
    QWidget::changeEvent(event);
}

// The text over a piece. A negative image number marks a part that is never shown; otherwise the
// number is followed by its looks. Image 0 serving up and disabled gives "0: up, disabled", and an
// image 4 without looks gives "4: unused".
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

// Top-left pixel of the strip, inside its frame. Painting adds this offset and point() takes it
// away, so both must use this one method for the pointer to hit the pixel drawn under it.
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
    if (!bitmap_)
        return;
    if (!made_) {
        // The buffer's address before enlarging tells, further down, whether enlargeInto() moved
        // the pixels to other memory.
        const std::uint32_t* before = enlargedPixels_.pixels.data();
        pixmoor::enlargeInto(*bitmap_, scale_, enlargedPixels_);
        // Each pixel is 0xFFRRGGBB: the layout Format_RGB32 holds, so the
        // image is the core's pixels themselves, copied without blending.
        if (enlargedPixels_.pixels.empty())
            enlarged_ = QImage();
        else if (enlarged_.isNull() || enlargedPixels_.pixels.data() != before ||
                 enlarged_.size() != QSize(enlargedPixels_.width, enlargedPixels_.height))
            enlarged_ = QImage(reinterpret_cast<const uchar*>(enlargedPixels_.pixels.data()), enlargedPixels_.width,
                               enlargedPixels_.height, enlargedPixels_.width * 4, QImage::Format_RGB32);
        madeOf_ = bitmap_->pixels;
        made_ = true;
    }
    if (enlarged_.isNull())
        return;
    QPainter painter(this);
    const QPoint origin = stripOrigin();
    const QColor frameColour = palette().color(QPalette::WindowText);
    for (const pixmoor::StripPart& part : layout_.parts) {
        const QRect piece(origin.x() + part.left, origin.y(), part.sourceWidth * layout_.scale, layout_.height);
        // Source and target have the same size in pixels, so the painter copies without scaling.
        // sourceLeft counts bitmap pixels and is multiplied by the scale to find its place in the
        // enlarged image.
        painter.drawImage(piece.topLeft(), enlarged_,
                          QRect(part.sourceLeft * layout_.scale, 0, piece.width(), piece.height()));
        if (pixelGrid_)
            paintPixelGrid(painter, piece, layout_.scale);
        QPen pen(frameColour);
        if (part.image < 0)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        // Draws the line three pixels out, leaving two clear. On the right and bottom the offset
        // is 2 and not 3 because drawRect() itself reaches one pixel further.
        painter.drawRect(piece.adjusted(-kFrameGap - 1, -kFrameGap - 1, kFrameGap, kFrameGap));
        painter.drawText(QPoint(piece.left() - kFrameGap - 1, kMargin + fontMetrics().ascent()),
                         pixmoor::shownText(label(part, imageCount_)));
    }
    paintFocusFrame(painter, *this);
    if (marked_ && hasFocus()) {
        // The keyboard's pixel: a square in both black and white, seen on
        // any colour.
        for (const pixmoor::StripPart& part : layout_.parts) {
            // The mark is held in bitmap coordinates and drawn in the part that contains it. With
            // sourceLeft 16, a mark at x = 20 is column 4 of that part, which at scale 8 starts 32
            // pixels into the piece.
            const int x = marked_->x() - part.sourceLeft;
            if (x < 0 || x >= part.sourceWidth)
                continue;
            const QRect square(origin.x() + part.left + x * layout_.scale, origin.y() + marked_->y() * layout_.scale,
                               layout_.scale, layout_.scale);
            painter.setPen(Qt::black);
            // Both squares lie outside the enlarged pixel, white next to it and black round the
            // white, so its own colour stays fully visible.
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

// Reports the bitmap pixel under a widget position. (-1, -1) stands for no pixel, both here and in
// leaveEvent().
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
    // A press becomes a drag once the pointer has moved the platform's drag distance with the left
    // button still down. Until then the moves go on reporting pixels.
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing the start point first makes the signal come once for each press, even if the
        // button stays down.
        pressedAt_.reset();
        emit dragStarted();
        return;
    }
    point(event->position().toPoint());
}

void InspectorStripView::mousePressEvent(QMouseEvent* event)
{
    // Without a bitmap no start point is stored, so an empty view cannot start a drag.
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

// Moves the keyboard's mark and reports it through the same signal as the mouse. Arrows go one
// pixel, or eight with Shift; Home and End jump to the first and last pixel of the whole bitmap.
// Keys not used here, and all keys when there is no bitmap, go to the base class so that the
// parent can have them.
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
    // Clamping stops the mark at the edge: in a bitmap 64 wide, Shift+Right from x = 60 reaches 68
    // and is set to 63. Home and End are let through without an earlier mark because they do not
    // depend on one.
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

// The mark is painted only while the view has focus, hence the repaint. Its pixel is reported
// again because the mouse may have reported another since.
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

namespace {

constexpr int kPictureFrame = kFrameGap + 1;  // a frame round each picture, a gap inside it
constexpr int kSideGap = 6;                   // between a look at true size and enlarged

}  // namespace

InspectorLooksView::InspectorLooksView(QWidget* parent) : QWidget(parent)
{
    markAsPicture(*this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reached by Tab like the strip, so that the pane scrolls to it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Looks"));
    measureTexts();
}

// Names are measured in bold because the row of the grid's look is painted bold; any row can
// become that one, so setGridLook() needs a repaint but no new layout. Face headings are painted
// in the normal font and measured in it.
void InspectorLooksView::measureTexts()
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = metrics.horizontalAdvance(QStringLiteral("(in the grid)"));
    for (const InspectedLook& look : kInspectedLooks)
        width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(look.name)));
    nameWidth_ = width + kMargin;
    faceTextWidth_ = 0;
    for (pixmoor::LookFace face : pixmoor::kLookFaces)
        faceTextWidth_ = std::max(faceTextWidth_, fontMetrics().horizontalAdvance(QString::fromLatin1(lookFaceName(face))));
}

void InspectorLooksView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Must come before updateGeometry(), since the size hint is computed from the widths
        // stored here.
        measureTexts();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

// Takes over the looks and marks which of their pictures can stay; picture() makes the others when
// they are painted. Each look has one place for every face, at index look * faces + face, in four
// parallel vectors. The comparisons need the old looks_, face_, scale_ and cell_, so these are
// assigned only afterwards.
void InspectorLooksView::setLooks(std::vector<pixmoor::CellPicture> looks, int scale, pixmoor::Rgb buttonFace)
{
    QSize cell;
    // The cell is the largest width and the largest height found, not always from one look: 16 x
    // 20 and 24 x 12 give 24 x 20.
    for (const pixmoor::CellPicture& look : looks)
        cell = cell.expandedTo(QSize(look.width, look.height));
    const std::size_t places = looks.size() * std::size(pixmoor::kLookFaces);
    // What did not change keeps its pictures: a look drawn the same, at
    // the same enlargement, on the same face.
    const bool sameFace = buttonFace == face_;
    trueSize_.resize(places);
    enlarged_.resize(places);
    trueSizeMade_.resize(places);
    enlargedMade_.resize(places);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const bool same = sameFace && i < looks_.size() && looks[i].pixels == looks_[i].pixels &&
                          looks[i].width == looks_[i].width;
        for (std::size_t f = 0; f < std::size(pixmoor::kLookFaces); ++f) {
            const std::size_t k = i * std::size(pixmoor::kLookFaces) + f;
            // Places added by resize() start as false, so a new look is always made. A change of
            // scale alone spoils just the enlarged pictures; the true-size ones stay.
            trueSizeMade_[k] = trueSizeMade_[k] && same;
            enlargedMade_[k] = enlargedMade_[k] && same && scale == scale_;
        }
    }
    const bool resized = cell != cell_ || scale != scale_ || looks.size() != looks_.size();
    looks_ = std::move(looks);
    face_ = buttonFace;
    scale_ = scale;
    cell_ = cell;
    QString description;
    if (!looks_.empty())
        description = QStringLiteral("A table: up, hot, pressed, selected and disabled, each on the button face, a "
                                     "dark face and a checkerboard, at true size and enlarged %1 times")
                          .arg(scale_);
    if (description != accessibleDescription())
        setAccessibleDescription(description);
    if (resized) {
        updateGeometry();
        adjustSize();
    }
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
    return nameWidth_;
}

int InspectorLooksView::headerHeight() const
{
    return fontMetrics().height() + 6;
}

// Room for both pictures side by side, each with a frame on its left and right, hence four frames.
// A cell 16 wide at scale 8 needs 16 + 6 + 128 + 12 = 162, plus 16 of margin, unless the heading
// is wider.
int InspectorLooksView::columnWidth(QSize cell, int scale) const
{
    const int text = faceTextWidth_;
    const int pictures = cell.width() + kSideGap + cell.width() * scale + 4 * kPictureFrame;
    return std::max(pictures, text) + 2 * kMargin;
}

// At least two lines of text high, because the name of the grid's look has a second line.
int InspectorLooksView::rowHeight(QSize cell, int scale) const
{
    return std::max(cell.height() * scale + 2 * kPictureFrame, 2 * fontMetrics().height()) + kMargin;
}

QSize InspectorLooksView::tableSize(QSize cell, int scale) const
{
    // Before any looks are set the full number of rows is assumed, so the table can be measured in
    // advance.
    const int rows = looks_.empty() ? kInspectedLookCount : int(looks_.size());
    return QSize(2 * kMargin + nameWidth() + int(std::size(pixmoor::kLookFaces)) * columnWidth(cell, scale),
                 2 * kMargin + headerHeight() + rows * rowHeight(cell, scale));
}

// Steps down from the wanted scale until the table is no wider than `width`. The smallest scale is
// returned even if the table is still too wide, so the caller must be ready to scroll.
int InspectorLooksView::scaleToFit(int wanted, QSize cell, int width) const
{
    int scale = std::max(wanted, pixmoor::kMinScale);
    while (scale > pixmoor::kMinScale && tableSize(cell, scale).width() > width)
        --scale;
    return scale;
}

// Where a picture goes, without its frame. The true-size one is centred vertically against the
// enlarged one: a cell 16 high at scale 8 stands (128 - 16) / 2 = 56 pixels lower. The offsets
// must match the sums in columnWidth() and rowHeight(), or neighbouring cells overlap.
QRect InspectorLooksView::pictureRect(int index, pixmoor::LookFace face, bool enlargedPicture) const
{
    const int left = kMargin + nameWidth() + int(face) * columnWidth(cell_, scale_) + kMargin + kPictureFrame;
    const int top = kMargin + headerHeight() + index * rowHeight(cell_, scale_) + kPictureFrame;
    const int big = cell_.height() * scale_;
    if (!enlargedPicture)
        return QRect(QPoint(left, top + (big - cell_.height()) / 2), cell_);
    return QRect(QPoint(left + cell_.width() + 2 * kPictureFrame + kSideGap, top), cell_ * scale_);
}

// Counts the flags, not the images: a stale picture keeps its QImage for refilling but is not
// counted.
int InspectorLooksView::madePictures() const
{
    return int(std::count(trueSizeMade_.begin(), trueSizeMade_.end(), true) +
               std::count(enlargedMade_.begin(), enlargedMade_.end(), true));
}

// The key changes whenever picture() makes or refills the image, so equal keys mean that the
// picture was kept. 0 stands for a picture not made yet or an index beyond the table.
qint64 InspectorLooksView::pictureKey(int index, pixmoor::LookFace face, bool enlargedPicture) const
{
    const std::size_t k = std::size_t(index) * std::size(pixmoor::kLookFaces) + std::size_t(face);
    const std::vector<QImage>& pictures = enlargedPicture ? enlarged_ : trueSize_;
    const std::vector<bool>& made = enlargedPicture ? enlargedMade_ : trueSizeMade_;
    return k < pictures.size() && made[k] ? pictures[k].cacheKey() : 0;
}

// Makes the picture if its flag is down and returns a reference into the vectors, which setLooks()
// may invalidate by resizing them. The index is not checked here, unlike in pictureKey().
const QImage& InspectorLooksView::picture(int index, pixmoor::LookFace face, bool enlargedPicture)
{
    const std::size_t k = std::size_t(index) * std::size(pixmoor::kLookFaces) + std::size_t(face);
    QImage& image = (enlargedPicture ? enlarged_ : trueSize_)[k];
    // std::vector<bool> packs its elements, so a plain bool& cannot refer to one; this proxy
    // writes through to the stored flag.
    std::vector<bool>::reference made = (enlargedPicture ? enlargedMade_ : trueSizeMade_)[k];
    if (!made) {
        const pixmoor::CellPicture shown =
            pixmoor::onFace(looks_[std::size_t(index)], enlargedPicture ? scale_ : 1, face, face_);
        // Filled in place where the size stayed; each filling is a new
        // picture to the painter all the same.
        if (image.size() != QSize(shown.width, shown.height))
            image = pictureImage(shown, true);
        else
            for (int y = 0; y < shown.height; ++y)
                std::memcpy(image.scanLine(y), shown.pixels.data() + std::size_t(y) * std::size_t(shown.width),
                            std::size_t(shown.width) * 4);
        made = true;
    }
    return image;
}

QSize InspectorLooksView::sizeHint() const
{
    if (looks_.empty())
        return QSize(2 * kMargin, 2 * kMargin);
    return tableSize(cell_, scale_);
}

void InspectorLooksView::paintEvent(QPaintEvent* event)
{
    if (looks_.empty())
        return;
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor frame = palette().color(QPalette::Mid);
    const int column = columnWidth(cell_, scale_);
    const int row = rowHeight(cell_, scale_);
    const int namesRight = kMargin + nameWidth();
    painter.setPen(text);
    for (pixmoor::LookFace face : pixmoor::kLookFaces)
        painter.drawText(QRect(namesRight + int(face) * column + kMargin, kMargin, column - kMargin, headerHeight()),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(lookFaceName(face)));
    // Names come from kInspectedLooks, so the second bound keeps a longer list of looks from
    // reading past its end.
    for (int i = 0; i < int(looks_.size()) && i < kInspectedLookCount; ++i) {
        const QRect line(0, kMargin + headerHeight() + i * row, width(), row);
        if (!line.intersects(event->rect()))
            continue;
        QFont font = this->font();
        font.setBold(i == gridLook_);
        painter.setFont(font);
        painter.setPen(text);
        QString name = QString::fromLatin1(kInspectedLooks[i].name);
        if (i == gridLook_)
            name += QStringLiteral("\n(in the grid)");
        painter.drawText(QRect(kMargin, line.top(), nameWidth(), row), Qt::AlignLeft | Qt::AlignVCenter, name);
        for (pixmoor::LookFace face : pixmoor::kLookFaces) {
            for (const bool big : {false, true}) {
                const QRect at = pictureRect(i, face, big);
                const QRect framed = at.adjusted(-kPictureFrame, -kPictureFrame, kPictureFrame - 1, kPictureFrame - 1);
                // This test also saves work: picture() composes a missing image when called, so
                // looks scrolled out of sight are not made until they are exposed.
                if (!framed.intersects(event->rect()))
                    continue;
                painter.setPen(frame);
                painter.drawRect(framed);
                painter.drawImage(at.topLeft(), picture(i, face, big));
            }
        }
    }
    paintFocusFrame(painter, *this);
}

void InspectorLooksView::wheelEvent(QWheelEvent* event)
{
    zoomOnControlWheel(this, event);
}

void InspectorLooksView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void InspectorLooksView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}
