// The directory list on QListWidget. Each line keeps the full path it
// stands for, so a double-click needs no reckoning from the shown names.
#include "ui/files/directory_list_box.h"

#include <QPixmap>

#include <unistd.h>

#include "core/files/drives.h"
#include "core/files/folders.h"
#include "ui/forms/application.h"
#include "ui/files/drive_combo_box.h"
#include "ui/files/file_list_box.h"
#include "ui/text/shown_text.h"

using namespace pixmoor::fs;
using namespace pixmoor::ui;

// Shows a path as a list: a line for the root and for each folder down to the one shown, then that
// folder's subfolders. A double-click takes the row's stored path through openLine to
// setDirectory, which enters the folder, asks for new lines, moves the linked file list and drive
// selector and then fires OnChange. The lines are derived from directory_, so it changes before
// relist is called.
TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TFolderListBox(parent)
{
    delegate_->setIndent(8);
    icons_[int(TFolderKind::Open)] = QIcon(QPixmap::fromImage(folderImage(TFolderKind::Open)));
    icons_[int(TFolderKind::Current)] = QIcon(QPixmap::fromImage(folderImage(TFolderKind::Current)));
    icons_[int(TFolderKind::Closed)] = QIcon(QPixmap::fromImage(folderImage(TFolderKind::Closed)));

    directory_ = StandOnWorkingFolder();

    // Qt's own slot has already run when this one does, and the row is read
    // before the list is rebuilt, so no item is used after it is gone.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = index.row();
        runHandler([this, row] { openLine(row); });
    });
}

TDirectoryListBox::~TDirectoryListBox() = default;

std::string TDirectoryListBox::StandOnWorkingFolder()
{
    std::string folder = workingFolder();
    if (folder.empty()) {
        folder.assign(1, '/');
        (void)::chdir("/");
    }
    return folder;
}

void TDirectoryListBox::setDirectory(const std::string& path)
{
    if (path.empty() || path == directory_)
        return;
    // enterFolder runs before anything else changes: if it throws, directory_, the lines and the
    // linked controls all keep the old folder. What it returns is stored rather than `path`
    // itself, since `path` may be relative or end in a separator.
    directory_ = enterFolder(directory_, path);
    relist();
    if (fileList_)
        fileList_->setDirectory(directory_);
    // When the move began in the selector's go, its drive_ already names the new drive.
    // followDirList then finds no difference and returns, so the selector's OnChange does not fire
    // twice for one pick.
    if (driveCombo_)
        driveCombo_->followDirList();
    if (OnChange)
        OnChange(this);
}

std::string TDirectoryListBox::Drive() const
{
    // A linked selector answers from the drives it lists, so the result is one it can show;
    // without one the mounts are read on every call.
    if (driveCombo_)
        return driveCombo_->driveOf(directory_);
    return driveOfFolder(directory_, mountedDrives());
}

void TDirectoryListBox::setDrive(const std::string& drive)
{
    // A drive that already holds the folder shown causes no move: with "/mnt/disk/music" shown on
    // the drive "/mnt/disk", setting "/mnt/disk" stays in "music".
    if (drive.empty() || drive == Drive())
        return;
    // Without a per-drive working folder, a drive's place is its mount point.
    setDirectory(drive);
}

void TDirectoryListBox::setFileList(TFileListBox* list)
{
    fileList_ = list;
    if (fileList_)
        fileList_->setDirectory(directory_);
}

std::string TDirectoryListBox::ItemText(int index) const
{
    // The line shows the last name of its path, the root its separator.
    const std::string path = ItemPath(index);
    // For "/usr/share" the last separator is at 4, so "share" is returned. The root, and the empty
    // path of a missing row, come back whole.
    const std::size_t slash = path.rfind('/');
    return path.size() <= 1 || slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TDirectoryListBox::ItemPath(int index) const
{
    const QListWidgetItem* line = item(index);
    return line ? line->data(kPathRole).toByteArray().toStdString() : std::string();
}

int TDirectoryListBox::ItemLevel(int index) const
{
    const QListWidgetItem* line = item(index);
    // -1 tells a missing row from the root, whose level is 0.
    return line ? line->data(kLevelRole).toInt() : -1;
}

TFolderKind TDirectoryListBox::ItemKind(int index) const
{
    const QListWidgetItem* line = item(index);
    return line ? TFolderKind(line->data(kKindRole).toInt()) : TFolderKind::Closed;
}

void TDirectoryListBox::linkDriveCombo(TDriveComboBox* combo)
{
    driveCombo_ = combo;
}

void TDirectoryListBox::unlinkDriveCombo(TDriveComboBox* combo)
{
    // A second selector may have linked itself since, replacing this pointer. The first one's
    // later unlinking must not cut that newer link.
    if (driveCombo_ == combo)
        driveCombo_ = nullptr;
}

void TDirectoryListBox::openLine(int row)
{
    const std::string path = ItemPath(row);
    if (!path.empty())
        setDirectory(path);
}

void TDirectoryListBox::addLine(const std::string& text, const std::string& path, int level,
                                TFolderKind kind)
{
    // The kind's number is the index into icons_, which has three places; another kind needs a
    // larger array and its own picture.
    auto* line = new QListWidgetItem(icons_[int(kind)], pixmoor::shownText(text));
    line->setData(kPathRole, QByteArray::fromStdString(path));
    line->setData(kLevelRole, level);
    line->setData(kKindRole, int(kind));
    addItem(line);
}

void TDirectoryListBox::rebuild()
{
    clear();
    const bool atRoot = directory_ == "/";
    addLine("/", "/", 0, atRoot ? TFolderKind::Current : TFolderKind::Open);
    int level = 0;
    std::string path;
    std::size_t start = 1;
    // For "/usr/share" the first pass takes "usr" (1 to 4) at level 1 as Open, the second "share"
    // (5 to 10) at level 2 as Current; subfolders then get level 3. Only a name reaching the end
    // of directory_ becomes Current, so directory_ must not end in a separator.
    while (start < directory_.size()) {
        std::size_t end = directory_.find('/', start);
        if (end == std::string::npos)
            end = directory_.size();
        if (end > start) {
            const std::string name = directory_.substr(start, end - start);
            path += '/';
            path += name;
            ++level;
            addLine(name, path, level,
                    end == directory_.size() ? TFolderKind::Current : TFolderKind::Open);
        }
        start = end + 1;
    }
    // Read before the subfolders are added, while the last line is still the folder shown: row 2
    // for "/usr/share".
    const int current = count() - 1;
    for (const std::string& name : subfolders(directory_))
        addLine(name, joinPath(directory_, name), level + 1, TFolderKind::Closed);
    setCurrentRow(current);
}
