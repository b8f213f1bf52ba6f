// The file list on QListWidget. Names are kept as bytes beside the shown
// text, so a name that is not UTF-8 still reads back exactly.
#include "ui/files/file_list_box.h"

#include <QPixmap>

#include "core/files/folders.h"
#include "ui/text/shown_text.h"

using namespace pixmoor::fs;
using namespace pixmoor::ui;

// Lists the files of one folder whose names pass the mask. The setters store their value and call
// relist; rebuild then reads the folder, filters the names and adds a line for each. Item and
// ItemIsProgram answer from the data kept in those lines, without going back to the disk.
TFileListBox::TFileListBox(QWidget* parent)
    : TFolderListBox(parent),
      fileIcon_(QPixmap::fromImage(fileImage(false))),
      programIcon_(QPixmap::fromImage(fileImage(true)))
{
    directory_ = workingFolder();
}

void TFileListBox::setDirectory(const std::string& folder)
{
    // An unchanged folder is not skipped, so setting it again also asks for a fresh reading.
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

void TFileListBox::rebuild()
{
    clear();
    if (directory_.empty())
        return;
    for (const std::string& name : ordinaryFiles(directory_)) {
        if (!matchesFileMask(mask_, name))
            continue;
        auto* line = new QListWidgetItem(pixmoor::shownText(name));
        line->setData(kPathRole, QByteArray::fromStdString(name));
        // Files are tested for being programs only while pictures are shown. Otherwise the role
        // stays unset, which reads as 0, and ItemIsProgram answers false.
        if (showGlyphs_) {
            const bool program = isProgramFile(joinPath(directory_, name));
            line->setData(kKindRole, program ? 1 : 0);
            line->setIcon(program ? programIcon_ : fileIcon_);
        }
        addItem(line);
    }
}
