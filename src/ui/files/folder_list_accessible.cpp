// The folder lists' accessible face on Qt's public accessibility interfaces:
// the list, and one interface per line that follows the line's model index.
#include "ui/files/folder_list_accessible.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

#include "ui/files/folder_list_box.h"

namespace {

// Presents a folder list to assistive technology as a parent interface with one leaf interface per
// line. A factory hands Qt the parent for a list, and the parent makes a line's interface when
// child() is first asked for that row, registers it with Qt and keeps its id by row. Hit testing
// and focus lookup both end in child(), so they share that store. Counting rows may first make the
// list read its folder, so a row is checked against the count before its model index is taken.
class FolderLineAccessible : public QAccessibleInterface {
public:
    FolderLineAccessible(TFolderListBox* list, const QModelIndex& index) : list_(list), index_(index) {}

    // Turns false once the list is destroyed or the line's row is removed from the model; the
    // methods that use the list or the index test for this first.
    bool isValid() const override { return list_ && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override { return {}; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        // A line's accessible text wins; the displayed text stands in when that is empty.
        const QString text = index_.data(Qt::AccessibleTextRole).toString();
        return text.isEmpty() ? index_.data(Qt::DisplayRole).toString() : text;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid() || !list_->isVisible())
            return {};
        // visualRect() is relative to the viewport, while accessibility wants screen coordinates:
        // a line at (0, 26) in a viewport whose corner is at (200, 100) on the screen is reported
        // at (200, 126).
        const QRect line = list_->visualRect(index_);
        return line.translated(list_->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Must come before the rest, which dereferences the list.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = index_.flags();
        state.disabled = !list_->isEnabled() || !(flags & Qt::ItemIsEnabled);
        state.selectable = bool(flags & Qt::ItemIsSelectable);
        state.focusable = state.selectable;
        const QItemSelectionModel* selection = list_->selectionModel();
        state.selected = selection && selection->isSelected(index_);
        // The current line has the focus only while its list has it.
        state.focused = list_->hasFocus() && list_->currentIndex() == index_;
        const QRect shown = list_->viewport()->rect();
        // A line scrolled out of view counts as invisible: in a viewport 100 pixels high, one
        // starting at 130 does not intersect it.
        state.invisible = !list_->isVisible() || !shown.intersects(list_->visualRect(index_));
        return state;
    }

    int row() const { return index_.row(); }
    bool standsFor(const QModelIndex& index) const { return index_ == index; }
    const TFolderListBox* list() const { return list_.data(); }

private:
    QPointer<TFolderListBox> list_;
    // Persistent, so it follows its line when rows are inserted or removed above it and turns
    // invalid when the line goes.
    QPersistentModelIndex index_;
};

QAccessibleInterface* folderListFactory(const QString&, QObject* object)
{
    // Matches derived lists too; null for any other object leaves it to Qt's other factories.
    if (auto* list = qobject_cast<TFolderListBox*>(object))
        return new FolderListAccessible(list);
    return nullptr;
}

}  // namespace

FolderListAccessible::FolderListAccessible(TFolderListBox* list)
    : QAccessibleWidget(list, QAccessible::List)
{
}

FolderListAccessible::~FolderListAccessible()
{
    // The registered interfaces belong to Qt's accessibility cache, so they have to be deleted
    // there by id.
    for (QAccessible::Id id : std::as_const(lines_))
        QAccessible::deleteAccessibleInterface(id);
}

TFolderListBox* FolderListAccessible::list() const
{
    // The cast holds because the constructor accepts nothing but a TFolderListBox.
    return static_cast<TFolderListBox*>(widget());
}

int FolderListAccessible::childCount() const
{
    const int count = list()->count();
    // Lines of a longer listing before are let go once they are past the end.
    if (lines_.size() > count) {
        // Keys are distinct rows from 0 up, so more entries than rows means some key is past the
        // end: with rows 0 to 4 stored and a count of 3, rows 3 and 4 go. erase() gives the next
        // position, hence no increment in that branch.
        for (auto line = lines_.begin(); line != lines_.end();) {
            if (line.key() >= count) {
                QAccessible::deleteAccessibleInterface(line.value());
                line = lines_.erase(line);
            } else {
                ++line;
            }
        }
    }
    return count;
}

QAccessibleInterface* FolderListAccessible::child(int index) const
{
    if (index < 0 || index >= list()->count())
        return nullptr;
    // Taken after count(), which may have rebuilt the rows; an index from before that could be
    // stale.
    const QModelIndex line = list()->model()->index(index, 0);
    if (const auto found = lines_.constFind(index); found != lines_.constEnd()) {
        auto* face = static_cast<FolderLineAccessible*>(QAccessible::accessibleInterface(*found));
        // The lists are made anew at each change of folder: a row that now
        // holds another line gets a new interface.
        if (face && face->isValid() && face->standsFor(line))
            return face;
        QAccessible::deleteAccessibleInterface(*found);
        lines_.erase(found);
    }
    auto* face = new FolderLineAccessible(list(), line);
    // The line has no QObject by which Qt could find it, so it is registered by hand and
    // remembered by id.
    lines_.insert(index, QAccessible::registerAccessibleInterface(face));
    return face;
}

int FolderListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Null or an interface of another kind gives null here, and a line of another list fails the
    // list comparison; both yield -1.
    const auto* line = dynamic_cast<const FolderLineAccessible*>(child);
    if (!line || !line->isValid() || line->list() != list())
        return -1;
    return line->row();
}

QAccessibleInterface* FolderListAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, but indexAt() expects viewport ones.
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex line = list()->indexAt(at);
    return line.isValid() ? child(line.row()) : nullptr;
}

QAccessibleInterface* FolderListAccessible::focusChild() const
{
    if (!list()->hasFocus() || !list()->currentIndex().isValid())
        return nullptr;
    return child(list()->currentIndex().row());
}

void FolderListAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(folderListFactory);
        return true;
    }();
    (void)installed;
}
