// The file list on QListWidget. Names are kept as bytes beside the shown
// text, so a name the locale cannot show still reads back exactly.
#include "ui/file_list_box.h"

#include <QPixmap>

#include <sys/stat.h>

using namespace pixmoor::fs;

// Shows the files of one folder that pass a mask, reading the folder only when rows are needed.
// The setters for folder, mask and pictures store their value and call relist, which refills a
// visible list at once and marks a hidden one stale. A stale list is filled by rebuild when it is
// shown, or through listIfStale when a row is asked for. Construction only notes the working
// folder.
TFileListBox::TFileListBox(QWidget* parent)
    : QListWidget(parent),
      delegate_(new LineDelegate(this)),
      fileIcon_(QPixmap::fromImage(fileImage(false))),
      programIcon_(QPixmap::fromImage(fileImage(true)))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    directory_ = workingFolder();
}

void TFileListBox::setDirectory(const std::string& folder)
{
    directory_ = folder;
    relist();
}

void TFileListBox::setMask(const std::string& mask)
{
    mask_ = mask;
    relist();
}

void TFileListBox::setShowGlyphs(bool show)
{
    if (show == showGlyphs_)
        return;
    showGlyphs_ = show;
    relist();
}

void TFileListBox::setItemHeight(int height)
{
    if (height < 1 || height == delegate_->itemHeight())
        return;
    delegate_->setItemHeight(height);
    // The delegate does not announce its new height, so the view is reset to lay out its rows
    // again; this also drops the selection.
    reset();
}

void TFileListBox::Update()
{
    rebuild();
}

std::string TFileListBox::Item(int index) const
{
    const QListWidgetItem* line = item(index);
    return line ? line->data(kPathRole).toByteArray().toStdString() : std::string();
}

bool TFileListBox::ItemIsProgram(int index) const
{
    const QListWidgetItem* line = item(index);
    return line && line->data(kKindRole).toInt() == 1;
}

// QListWidget's count is not virtual, so a call through a QListWidget pointer skips the pending
// read.
int TFileListBox::count() const
{
    listIfStale();
    return QListWidget::count();
}

QListWidgetItem* TFileListBox::item(int row) const
{
    listIfStale();
    return QListWidget::item(row);
}

int TFileListBox::currentRow() const
{
    listIfStale();
    return QListWidget::currentRow();
}

QListWidgetItem* TFileListBox::currentItem() const
{
    listIfStale();
    return QListWidget::currentItem();
}

void TFileListBox::relist()
{
    if (isVisible())
        rebuild();
    else
        stale_ = true;
}

void TFileListBox::listIfStale() const
{
    if (stale_)
        const_cast<TFileListBox*>(this)->rebuild();
}

void TFileListBox::showEvent(QShowEvent* event)
{
    // Reads even when not stale, to pick up files changed while hidden.
    rebuild();
    QListWidget::showEvent(event);
}

void TFileListBox::rebuild()
{
    // Cleared first, so a row accessor called during the refill does not start another.
    stale_ = false;
    clear();
    if (directory_.empty())
        return;
    for (const std::string& name : ordinaryFiles(directory_)) {
        if (!matchesFileMask(mask_, name))
            continue;
        auto* line = new QListWidgetItem(toQt(name));
        line->setData(kPathRole, QByteArray::fromStdString(name));
        // stat follows links, and any one execute bit makes a program; if stat fails, the plain
        // picture is used.
        if (showGlyphs_) {
            struct stat st {};
            const bool program = ::stat(joinPath(directory_, name).c_str(), &st) == 0
                                 && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
            line->setData(kKindRole, program ? 1 : 0);
            line->setIcon(program ? programIcon_ : fileIcon_);
        }
        addItem(line);
    }
}
