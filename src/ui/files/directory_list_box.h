// TDirectoryListBox: the folder tree of one path as a list: the root, each
// folder down to the one shown, then that folder's subfolders. Moving to a
// folder makes it the process's working folder and brings the linked file
// list and drive selector along.
#pragma once

#include <QIcon>
#include <QListWidget>
#include <QPointer>

#include <functional>
#include <string>

#include "ui/files/file_control_support.h"
#include "ui/files/folder_list_box.h"

class TDriveComboBox;
#include "ui/files/file_list_box.h"

using TFolderKind = pixmoor::ui::FolderKind;

class TDirectoryListBox : public TFolderListBox {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // Shows the working folder.
    explicit TDirectoryListBox(QWidget* parent = nullptr);
    ~TDirectoryListBox() override;

    // The working folder, as a new list shows it. When that folder is gone
    // or has no reachable name, the process first moves to the root, so
    // that what the list shows is the working folder again.
    static std::string StandOnWorkingFolder();

    // The folder shown, as the system names the working folder: no trailing
    // separator except for the root "/".
    const std::string& Directory() const { return directory_; }
    // Moves to `path` (absolute, or relative to the folder shown; a trailing
    // separator is allowed). Empty text or the folder's own name does
    // nothing. Throws pixmoor::InOutError when the folder cannot be entered
    // ("File not found" when it does not exist); the list then stays.
    void setDirectory(const std::string& path);

    // The mount point that holds the folder shown (the drive selector's
    // list when one is linked). Setting another one moves to it.
    std::string Drive() const;
    void setDrive(const std::string& drive);

    TFileListBox* FileList() const { return fileList_; }
    void setFileList(TFileListBox* list);

    // The lines: shown name, full path, indentation and picture.
    int ItemCount() const { return count(); }
    std::string ItemText(int index) const;
    std::string ItemPath(int index) const;
    int ItemLevel(int index) const;
    TFolderKind ItemKind(int index) const;

    // After every move, once the file list and drive selector have followed.
    TNotifyEvent OnChange;

private:
    friend class TDriveComboBox;
    void linkDriveCombo(TDriveComboBox* combo);
    void unlinkDriveCombo(TDriveComboBox* combo);

    void openLine(int row);
    void rebuild() override;
    void addLine(const std::string& text, const std::string& path, int level, TFolderKind kind);

    std::string directory_;
    QPointer<TFileListBox> fileList_;
    QPointer<TDriveComboBox> driveCombo_;
    QIcon icons_[3];
};
