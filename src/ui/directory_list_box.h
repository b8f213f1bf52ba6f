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

#include "ui/file_control_support.h"

class TDriveComboBox;
#include "ui/file_list_box.h"

using TFolderKind = pixmoor::fs::FolderKind;

class TDirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // Shows the working folder.
    explicit TDirectoryListBox(QWidget* parent = nullptr);
    ~TDirectoryListBox() override;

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

    int ItemHeight() const { return delegate_->itemHeight(); }
    void setItemHeight(int height);

    // Reads the folder's subfolders again; the folder shown stays.
    void Update();

    // The lines: shown name, full path, indentation and picture.
    int ItemCount() const { return count(); }
    std::string ItemText(int index) const;
    std::string ItemPath(int index) const;
    int ItemLevel(int index) const;
    TFolderKind ItemKind(int index) const;

    // After every move, once the file list and drive selector have followed.
    TNotifyEvent OnChange;

    // The rows as QListWidget gives them, read only after a move still
    // waiting for the folder to be read has been made.
    int count() const;
    QListWidgetItem* item(int row) const;
    int currentRow() const;
    QListWidgetItem* currentItem() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class TDriveComboBox;
    void linkDriveCombo(TDriveComboBox* combo);
    void unlinkDriveCombo(TDriveComboBox* combo);

    void openLine(int row);
    void rebuild();
    // A hidden list reads its folder when it is shown or its lines are
    // asked for, not at every move before that.
    void relist();
    void listIfStale() const;
    void addLine(const std::string& text, const std::string& path, int level, TFolderKind kind);

    std::string directory_;
    QPointer<TFileListBox> fileList_;
    QPointer<TDriveComboBox> driveCombo_;
    pixmoor::fs::LineDelegate* delegate_;
    QIcon icons_[3];
    bool stale_ = true;
};
