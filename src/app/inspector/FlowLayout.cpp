// FlowLayout: items left to right, a new row where the next one would not
// fit; a stretch puts the items after it at the right of the row they end
// up in, as a tool bar's right-hand group.
#include "app/inspector/FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

// The layout owns its items: each is taken out and deleted until takeAt returns null for an empty
// list.
FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addStretch()
{
    // Holds the index of the first item after the stretch, -1 for none; a second call replaces the
    // first boundary.
    stretchAt_ = int(items_.size());
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // An index out of range gives null, which is how Qt's walks over a layout find its end.
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    // Keeps the boundary before the same item: with the stretch at 4, taking item 1 moves it to 3.
    if (index < stretchAt_)
        --stretchAt_;
    return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Room for the largest single item is enough, since rows can wrap down to one item each.
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // spacing() can be negative when the style sets no single value.
    const int gap = std::max(spacing(), 0);
    int width = 0, height = 0;
    for (const QLayoutItem* item : items_) {
        width += item->sizeHint().width() + (width ? gap : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    // Rows first, as index ranges; then each row placed.
    struct Row {
        int first, end, height;
    };
    QList<Row> rows;
    int x = 0;
    for (int i = 0; i < items_.size(); ++i) {
        const QSize size = items_[i]->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        // In a width of 100 with gap 6, items of 60 and 30 reach 96; one of 20 would reach 122 and
        // starts a new row. The x > 0 test keeps a full-width item from leaving an empty row
        // before it.
        if (rows.isEmpty() || (x > 0 && x + gap + size.width() > area.width())) {
            rows.append({i, i, 0});
            x = 0;
        }
        x += (x ? gap : 0) + size.width();
        rows.back().end = i + 1;
        rows.back().height = std::max(rows.back().height, size.height());
    }
    int y = area.top();
    for (const Row& row : rows) {
        if (apply) {
            // The items before the stretch from the left, those after it
            // from the right.
            int left = area.left(), right = area.right() + 1;
            // Goes backwards from the right edge, so the items keep their order: with that edge at
            // 100 and gap 6, a last item 20 wide starts at 80 and the one before it ends at 74.
            for (int i = row.end - 1; i >= row.first && i >= stretchAt_ && stretchAt_ >= 0; --i) {
                const QSize size = items_[i]->sizeHint().boundedTo(QSize(area.width(), row.height));
                right -= size.width();
                items_[i]->setGeometry(QRect(QPoint(right, y + (row.height - size.height()) / 2), size));
                right -= gap;
            }
            for (int i = row.first; i < row.end && (stretchAt_ < 0 || i < stretchAt_); ++i) {
                const QSize size = items_[i]->sizeHint().boundedTo(QSize(area.width(), row.height));
                items_[i]->setGeometry(QRect(QPoint(left, y + (row.height - size.height()) / 2), size));
                left += size.width() + gap;
            }
        }
        y += row.height + gap;
    }
    const QMargins m = contentsMargins();
    // Takes off the gap added after the last row: heights 20 and 24 with gap 6 bring y to 56, so
    // 50 is returned plus margins.
    return (rows.isEmpty() ? 0 : y - gap - area.top()) + m.top() + m.bottom();
}
