// The folder lists' shared reading on demand and line height.
#include "ui/files/folder_list_box.h"

#include "ui/files/folder_list_accessible.h"

TFolderListBox::TFolderListBox(QWidget* parent)
    : QListWidget(parent), delegate_(new pixmoor::ui::LineDelegate(this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    FolderListAccessible::install();
}

void TFolderListBox::setItemHeight(int height)
{
    if (height < 1 || height == delegate_->itemHeight())
        return;
    delegate_->setItemHeight(height);
    // Uniform sizes are measured once; a new height must be measured again.
    reset();
}

int TFolderListBox::count() const
{
    listIfStale();
    return QListWidget::count();
}

QListWidgetItem* TFolderListBox::item(int row) const
{
    listIfStale();
    return QListWidget::item(row);
}

int TFolderListBox::currentRow() const
{
    listIfStale();
    return QListWidget::currentRow();
}

QListWidgetItem* TFolderListBox::currentItem() const
{
    listIfStale();
    return QListWidget::currentItem();
}

void TFolderListBox::refresh()
{
    stale_ = false;
    rebuild();
}

void TFolderListBox::relist()
{
    if (isVisible())
        refresh();
    else
        stale_ = true;
}

void TFolderListBox::listIfStale() const
{
    if (stale_)
        const_cast<TFolderListBox*>(this)->refresh();
}

void TFolderListBox::showEvent(QShowEvent* event)
{
    // Folders come and go while the list is out of sight.
    refresh();
    QListWidget::showEvent(event);
}
