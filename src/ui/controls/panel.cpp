// The panel's bevel and caption.
#include "ui/controls/panel.h"

#include <QPainter>

#include "ui/text/shown_text.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    // Dark on the top and left, light on the bottom and right: the lowered
    // outer bevel, drawn from the palette's button colours.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::setCaption(const std::string& caption)
{
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.empty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, pixmoor::shownText(caption_));
}
