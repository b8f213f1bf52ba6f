// The label's text and its sizing to the text.
#include "ui/controls/label.h"

#include "ui/text/shown_text.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::setCaption(const std::string& caption)
{
    caption_ = caption;
    setText(pixmoor::shownText(caption));
    fitToText();
}

void TLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToText();
}

void TLabel::fitToText()
{
    // The left and top stay where the layout put them; only the size follows.
    if (autoSize_)
        resize(sizeHint());
}
