// The drop-down list on QComboBox, with OnChange run through the handler
// runner so that an error in it is shown and not thrown into Qt.
#include "ui/combo_box.h"

#include <QFile>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "ui/application.h"

#include <algorithm>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Qt reports a pick by the user (popup, arrow keys, wheel) as activated,
    // and a choice by code only as a current-index change, which is ignored.
    connect(this, &QComboBox::activated, this, [this](int) {
        runHandler([this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

void TComboBox::AddItem(const std::string& text)
{
    // QComboBox chooses the first item it gets; a drop-down list chooses
    // none until told to.
    const int chosen = currentIndex();
    items_.push_back(text);
    addItem(QFile::decodeName(QByteArray::fromStdString(text)));
    setCurrentIndex(chosen);
}

void TComboBox::ClearItems()
{
    items_.clear();
    clear();
}

int TComboBox::ItemIndex() const
{
    return currentIndex();
}

void TComboBox::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < ItemCount() ? index : -1);
}

std::string TComboBox::Text() const
{
    const int index = currentIndex();
    return index >= 0 && index < ItemCount() ? items_[std::size_t(index)] : std::string();
}

void TComboBox::paintEvent(QPaintEvent*)
{
    // The layouts give the list narrow widths (49 pixels for "Auto"), in
    // which the style's own label margins would cut the text. Draw the frame
    // and arrow as the style does, and the text in all the room left of the
    // arrow.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QRect room(3, field.top(), std::max(0, arrow.left() - 3), field.height());
    if (arrow.left() < field.left())  // arrow on the left in right-to-left layouts
        room = field;
    painter.setClipRect(room);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
