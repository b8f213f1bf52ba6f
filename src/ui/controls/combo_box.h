// TComboBox as a drop-down list: the user picks one of the items and cannot
// type. Items and the text are byte strings. OnChange runs for the user's
// picks only (mouse, arrow keys, wheel), never for the program's own choice.
// A sorted list keeps its items in alphabetical order, A-Z and a-z alike.
#pragma once

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/list_lines.h"

class TComboBox : public QComboBox {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TComboBox(QWidget* parent = nullptr);

    // Appends, or in a sorted list inserts at the item's alphabetical place
    // (after the items that compare equal). The chosen item stays chosen.
    void AddItem(const std::string& text);
    // Removing the chosen item leaves none chosen; otherwise the chosen item
    // stays chosen. A position outside the items is ignored.
    void DeleteItem(int index);
    void ClearItems();
    int ItemCount() const { return int(items_.size()); }
    const std::string& Item(int index) const { return items_.at(std::size_t(index)); }
    const std::vector<std::string>& Items() const { return items_; }

    // The height of each line of the open list; 13 until set.
    int ItemHeight() const { return pixmoor::ui::popupItemHeight(*this); }
    void setItemHeight(int height) { pixmoor::ui::setPopupItemHeight(*this, height); }

    // Setting it on sorts the items there are; the chosen item stays chosen.
    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted);

    // -1 while no item is chosen. Choosing a position outside the items
    // leaves none chosen. Fires no OnChange.
    int ItemIndex() const;
    void setItemIndex(int index);

    // The chosen item's text, or empty while none is chosen.
    std::string Text() const;

    TNotifyEvent OnChange;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> items_;
    bool sorted_ = false;
};
