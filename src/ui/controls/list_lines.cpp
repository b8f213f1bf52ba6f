// The lines of lists and drop-down lists.
#include "ui/controls/list_lines.h"

#include <algorithm>

namespace pixmoor::ui {

// Gives list lines their height and indentation, and carries a popup's line height from the combo
// box to its delegate. setPopupItemHeight only stores the number as a property;
// applyPopupItemHeight later hands it to the delegate. sizeHint widens a line by the same indent
// by which paint shifts it, so shifted text keeps its room.
QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(itemHeight_);
    size.setWidth(size.width() + indentOf(index));
    return size;
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem moved(option);
    moved.rect.setLeft(moved.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, moved, index);
}

int LineDelegate::indentOf(const QModelIndex& index) const
{
    // With an indent of 10, level 3 gives 30 pixels; a level of 100 counts as 64, and a negative
    // or absent one as 0.
    return std::clamp(index.data(kLevelRole).toInt(), 0, 64) * indent_;
}

namespace {

constexpr char kItemHeightProperty[] = "pixmoorItemHeight";

}  // namespace

int popupItemHeight(const QComboBox& combo)
{
    const QVariant height = combo.property(kItemHeightProperty);
    return height.isValid() ? height.toInt() : -1;
}

void setPopupItemHeight(QComboBox& combo, int height)
{
    // A height below 1 is ignored and the earlier one stays.
    if (height >= 1)
        combo.setProperty(kItemHeightProperty, height);
}

void applyPopupItemHeight(QComboBox& combo)
{
    const int height = popupItemHeight(combo);
    if (height < 1)
        return;
    auto* lines = dynamic_cast<LineDelegate*>(combo.itemDelegate());
    if (!lines) {
        // The combo is the parent and deletes the delegate with itself; later openings find and
        // reuse it.
        lines = new LineDelegate(&combo);
        combo.setItemDelegate(lines);
    }
    lines->setItemHeight(height);
}

}  // namespace pixmoor::ui
