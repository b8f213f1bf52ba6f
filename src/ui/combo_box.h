// TComboBox as a drop-down list: the user picks one of the items and cannot
// type. Items and the text are byte strings. OnChange runs for the user's
// picks only (mouse, arrow keys, wheel), never for the program's own choice.
#pragma once

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

class TComboBox : public QComboBox {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TComboBox(QWidget* parent = nullptr);

    void AddItem(const std::string& text);
    void ClearItems();
    int ItemCount() const { return int(items_.size()); }
    const std::string& Item(int index) const { return items_.at(std::size_t(index)); }

    // -1 while no item is chosen. Choosing a position outside the items
    // leaves none chosen. Fires no OnChange.
    int ItemIndex() const;
    void setItemIndex(int index);

    // The chosen item's text, or empty while none is chosen.
    std::string Text() const;

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> items_;
};
