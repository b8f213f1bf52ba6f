// The lines of lists and drop-down lists: a delegate that gives every line
// the list's item height and an indentation by its level, and the height of
// the lines of a drop-down list's popup. Shared by the combo boxes and the
// file-system lists.
#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace pixmoor::ui {

// Item data: how many indentation steps a line is moved right (int).
inline constexpr int kLevelRole = Qt::UserRole + 1;

// Gives every line the list's item height and moves it right by its level.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height) { itemHeight_ = height; }
    void setIndent(int pixels) { indent_ = pixels; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int indentOf(const QModelIndex& index) const;

    int itemHeight_ = 16;
    int indent_ = 0;
};

// The height of every line of a drop-down list's popup. A list gets the
// platform's height for its 11-pixel face, 13, when it is made. The height
// is kept on the list and given to its popup each time it opens: asking Qt
// for the popup's lines any earlier would make the popup at once, for every
// list of every window, though most are never opened.
inline constexpr int kDropDownItemHeight = 13;
int popupItemHeight(const QComboBox& combo);
void setPopupItemHeight(QComboBox& combo, int height);
// Called by showPopup before the popup is laid out.
void applyPopupItemHeight(QComboBox& combo);

}  // namespace pixmoor::ui
