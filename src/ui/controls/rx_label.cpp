// The shadowed label's drawing: the text once in the button-highlight colour
// at the label's place, then in its own colour one pixel right and down.
#include "ui/controls/rx_label.h"

#include <QEvent>
#include <QPainter>

namespace {

// How far the text stands right of and below its highlight copy; the
// highlight then shows as an edge at the upper left of each stroke.
constexpr int kShadowSize = 1;

}  // namespace

TRxLabel::TRxLabel(QWidget* parent) : TLabel(parent) {}

QSize TRxLabel::sizeHint() const
{
    return TLabel::sizeHint() + QSize(kShadowSize, kShadowSize);
}

QSize TRxLabel::minimumSizeHint() const
{
    return TLabel::minimumSizeHint() + QSize(kShadowSize, kShadowSize);
}

void TRxLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Both copies are laid out in the same box, the room a plain label of the
    // same text would take, so the letters sit where a plain label puts them.
    const QRect box = contentsRect().adjusted(0, 0, -kShadowSize, -kShadowSize);
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Light));
    painter.drawText(box, flags, text());
    painter.setPen(colours.color(foregroundRole()));
    painter.drawText(box.translated(kShadowSize, kShadowSize), flags, text());
}

void TRxLabel::changeEvent(QEvent* event)
{
    TLabel::changeEvent(event);
    // A new face or size changes the text's extent; a label sized to its
    // text follows it.
    if (event->type() == QEvent::FontChange && AutoSize())
        setAutoSize(true);
}
