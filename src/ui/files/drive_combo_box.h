// TDriveComboBox: the drive selector. With no drive letters on this system
// its drives are the mounted file systems, each shown as its mount point
// with the volume label (or a share's remote name) in brackets. Linked to a
// directory list, each follows the other.
#pragma once

#include <QComboBox>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "core/files/drives.h"
#include "ui/files/file_control_support.h"

class TDirectoryListBox;

enum TTextCase { tcLowerCase, tcUpperCase };

class TDriveComboBox : public QComboBox {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // Lists the mounted file systems and shows the working folder's.
    explicit TDriveComboBox(QWidget* parent = nullptr);
    ~TDriveComboBox() override;

    // The chosen drive's mount point.
    const std::string& Drive() const { return drive_; }
    // Chooses a listed drive; a linked directory list goes to its mount
    // point first (its error, if any, leaves everything as it was). Fires
    // OnChange when the drive changes. Unlisted drives are ignored.
    void setDrive(const std::string& drive);

    // Linking shows the list's drive; from then on a pick moves the list and
    // a move of the list to another drive shows that drive.
    TDirectoryListBox* DirList() const { return dirList_; }
    void setDirList(TDirectoryListBox* list);

    // The height of each line of the open list; 13 until set. The drive
    // pictures are drawn to fit in it.
    int ItemHeight() const { return pixmoor::ui::popupItemHeight(*this); }
    void setItemHeight(int height);

    // The letter case of the labels shown. A mount point is a path, and the
    // system tells the case of paths apart: it is always shown as it is.
    TTextCase TextCase() const { return textCase_; }
    void setTextCase(TTextCase textCase);

    // Reads the mounted file systems again; opening the list does so too.
    void Update();

    int ItemCount() const { return int(drives_.size()); }
    std::string ItemText(int index) const;
    std::string ItemDrive(int index) const;

    // The listed mount point that holds `folder`.
    std::string driveOf(const std::string& folder) const;

    // Whenever the drive changes: a pick by the user (after the directory
    // list has moved), the program's choice, or the directory list moving
    // to another drive.
    TNotifyEvent OnChange;

    void showPopup() override;

private:
    friend class TDirectoryListBox;
    // The linked directory list has moved.
    void followDirList();

    void fill();
    void showDrive(const std::string& drive);
    void go(const std::string& drive);
    std::string entryText(const pixmoor::fs::DriveInfo& drive) const;

    std::vector<pixmoor::fs::DriveInfo> drives_;
    std::string drive_;
    QPointer<TDirectoryListBox> dirList_;
    TTextCase textCase_ = tcLowerCase;
};
