// The drop-down list on QComboBox, with OnChange run through the handler
// runner so that an error in it is shown and not thrown into Qt.
#include "ui/controls/combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "core/text/letter_case.h"
#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

#include <algorithm>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setItemHeight(pixmoor::ui::kDropDownItemHeight);
    // Qt reports a pick by the user (popup, arrow keys, wheel) as activated,
    // and a choice by code only as a current-index change, which is ignored.
    connect(this, &QComboBox::activated, this, [this](int) {
        runHandler([this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

namespace {

// The sorted list's order: A-Z count as a-z, every other byte by its value.
// Items equal in this order keep the order in which they came.
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return pixmoor::lessFolded(a, b);
}

}  // namespace

void TComboBox::AddItem(const std::string& text)
{
    const int chosen = currentIndex();
    int at = ItemCount();
    if (sorted_)
        at = int(std::upper_bound(items_.begin(), items_.end(), text, lessIgnoringCase) - items_.begin());
    items_.insert(items_.begin() + at, text);
    insertItem(at, pixmoor::shownText(text));
    // QComboBox chooses the first item an empty list gets; a drop-down list
    // chooses none until told to. An item put before the chosen one moves it
    // down a place.
    setCurrentIndex(chosen < 0 ? -1 : (at <= chosen ? chosen + 1 : chosen));
}

void TComboBox::DeleteItem(int index)
{
    if (index < 0 || index >= ItemCount())
        return;
    const int chosen = currentIndex();
    items_.erase(items_.begin() + index);
    removeItem(index);
    // QComboBox would choose a neighbour of a removed chosen item.
    setCurrentIndex(chosen == index || chosen < 0 ? -1 : (index < chosen ? chosen - 1 : chosen));
}

void TComboBox::setSorted(bool sorted)
{
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    if (!sorted_)
        return;
    const int chosen = currentIndex();
    std::vector<int> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return lessIgnoringCase(items_[std::size_t(a)], items_[std::size_t(b)]); });
    std::vector<std::string> items;
    items.reserve(items_.size());
    int newChosen = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == chosen)
            newChosen = int(i);
        items.push_back(std::move(items_[std::size_t(order[i])]));
    }
    items_ = std::move(items);
    clear();
    for (const std::string& item : items_)
        addItem(pixmoor::shownText(item));
    setCurrentIndex(newChosen);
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

void TComboBox::showPopup()
{
    pixmoor::ui::applyPopupItemHeight(*this);
    QComboBox::showPopup();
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
