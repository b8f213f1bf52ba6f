// TSpeedButton on Qt: keeps the button's state, follows the mouse, and
// copies the picture the core drawing rules make to the screen. It paints
// nothing else, so its parent's background shows wherever the picture
// leaves a pixel alone.
#include "ui/glyphs/speed_button.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

#include <utility>

#include "ui/glyphs/glyph_image.h"
#include "ui/glyphs/speed_button_accessible.h"
#include "ui/text/shown_text.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QWidget(parent)
{
    // Buttons and cells are worked with the mouse only; the keyboard focus
    // stays with the one control that takes it.
    setFocusPolicy(Qt::NoFocus);
    SpeedButtonAccessible::install();
    SpeedButtonAccessible::placed(this);
}

const pixmoor::Bitmap& TSpeedButton::glyph() const { return glyph_; }

void TSpeedButton::setGlyph(pixmoor::Bitmap glyph)
{
    glyph_ = std::move(glyph);
    update();
}

int TSpeedButton::numGlyphs() const { return numGlyphs_; }

void TSpeedButton::setNumGlyphs(int count)
{
    const int next = pixmoor::applyImageCount(numGlyphs_, count);
    if (next == numGlyphs_)
        return;
    numGlyphs_ = next;
    update();
}

bool TSpeedButton::down() const { return down_; }

void TSpeedButton::setDown(bool down)
{
    // A push button has no state to hold down: it would stick, since no
    // click could raise it again.
    if (groupIndex_ == 0)
        down = false;
    if (down == down_)
        return;
    down_ = down;
    if (down_)
        raiseOthersInGroup();
    update();
    SpeedButtonAccessible::checkedChanged(this);
}

int TSpeedButton::groupIndex() const { return groupIndex_; }

void TSpeedButton::setGroupIndex(int index)
{
    if (index == groupIndex_)
        return;
    groupIndex_ = index;
    if (groupIndex_ == 0)
        setDown(false);
    else if (down_)
        raiseOthersInGroup();
}

bool TSpeedButton::allowAllUp() const { return allowAllUp_; }
void TSpeedButton::setAllowAllUp(bool allow) { allowAllUp_ = allow; }

bool TSpeedButton::flat() const { return flat_; }

void TSpeedButton::setFlat(bool flat)
{
    if (flat == flat_)
        return;
    flat_ = flat;
    update();
}

const std::string& TSpeedButton::hint() const { return hint_; }

void TSpeedButton::setHint(const std::string& hint)
{
    hint_ = hint;
    SpeedButtonAccessible::nameChanged(this);
}

bool TSpeedButton::showHint() const { return showHint_; }

void TSpeedButton::setShowHint(bool show)
{
    showHint_ = show;
}

pixmoor::ButtonLook TSpeedButton::look() const
{
    return pixmoor::buttonLook(isEnabled(), down_, tracking_ && inside_);
}

bool TSpeedButton::hot() const
{
    // While the button is held Qt keeps the mouse here and sends no leave,
    // so the pointer's place comes from the moves.
    return tracking_ ? inside_ : hot_;
}

pixmoor::CellPicture TSpeedButton::picture() const
{
    if (width() > pixmoor::kMaxCellSide || height() > pixmoor::kMaxCellSide)
        return {};
    return pixmoor::drawButtonCell(glyph_, numGlyphs_, look(), hot(), width(), height(),
                                   buttonColors(palette()), flat_);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    const pixmoor::CellPicture pic = picture();
    if (pic.width <= 0 || pic.height <= 0)
        return;
    // Every pixel is opaque or 0, which premultiplied reads the same: Qt then
    // blends it as it is instead of converting each pixel at every paint.
    const QImage image(reinterpret_cast<const uchar*>(pic.pixels.data()), pic.width, pic.height,
                       qsizetype(pic.width) * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

bool TSpeedButton::takesMouse() const { return isEnabled() && !isHidden(); }

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !takesMouse() || tracking_) {
        QWidget::mousePressEvent(event);
        return;
    }
    tracking_ = true;
    inside_ = true;
    update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!tracking_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != inside_) {
        inside_ = inside;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !tracking_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    tracking_ = false;
    inside_ = false;
    hot_ = inside;
    if (inside)
        click();
    else
        update();
}

void TSpeedButton::click()
{
    if (!takesMouse())
        return;
    if (groupIndex_ != 0) {
        if (!down_)
            setDown(true);
        else if (allowAllUp_)
            setDown(false);
    }
    update();
    // Last, with the state settled: a handler may throw or change the button.
    emit clicked();
}

void TSpeedButton::enterEvent(QEnterEvent* event)
{
    hot_ = true;
    if (isEnabled())
        update();
    QWidget::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event)
{
    hot_ = false;
    if (isEnabled())
        update();
    QWidget::leaveEvent(event);
}

void TSpeedButton::changeEvent(QEvent* event)
{
    // A button disabled while held gets no release: forget the press.
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            stopTracking();
        update();
    } else if (event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TSpeedButton::hideEvent(QHideEvent* event)
{
    stopTracking();
    hot_ = false;
    QWidget::hideEvent(event);
}

void TSpeedButton::stopTracking()
{
    tracking_ = false;
    inside_ = false;
}

void TSpeedButton::raiseOthersInGroup()
{
    QWidget* parent = parentWidget();
    if (!parent || groupIndex_ == 0)
        return;
    const auto siblings = parent->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly);
    for (TSpeedButton* other : siblings) {
        if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            other->down_ = false;
            other->update();
            SpeedButtonAccessible::checkedChanged(other);
        }
    }
}

bool TSpeedButton::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        SpeedButtonAccessible::placed(this);
    // The tooltip is made when the pointer rests on the button, not with
    // every hint: a page sets ninety hints and few of them are ever shown.
    if (event->type() == QEvent::ToolTip && showHint_ && !hint_.empty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), pixmoor::plainToolTip(hint_), this);
        return true;
    }
    return QWidget::event(event);
}
