// What the file-system controls (directory list, drive selector, file list,
// filter selector) share: entering a folder the way the system reports it,
// the mounted file systems that stand in for drives, the listing order, the
// file masks, the small pictures they draw and the delegate that gives their
// lines a fixed height and an indentation.
#pragma once

#include <QIcon>
#include <QImage>
#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::fs {

// Byte strings at the Qt boundary, in the file system's own encoding.
QString toQt(const std::string& bytes);
std::string fromQt(const QString& text);

// The working folder as the system names it, or empty when it cannot
// (it was removed, or its name is out of reach).
std::string workingFolder();

// Makes `text` the working folder and returns the system's name for it. A
// relative text is taken from `from`. Throws InOutError with "File not
// found" for a folder that does not exist, otherwise with the system's
// reason; the working folder is then what it was.
std::string enterFolder(const std::string& from, const std::string& text);

// `folder` and a name joined with one separator, also after the root.
std::string joinPath(const std::string& folder, const std::string& name);

// Alphabetical order of the lists: A-Z fold onto a-z, then unsigned bytes,
// so that names differing only in case still have a fixed order.
bool lessAlphabetical(const std::string& a, const std::string& b);

// Names of the non-hidden subfolders and of the ordinary, non-hidden files
// of `folder`, in alphabetical order. A folder that cannot be read has none.
std::vector<std::string> subfolders(const std::string& folder);
std::vector<std::string> ordinaryFiles(const std::string& folder);

// True when `name` matches one of the ';'-separated wildcards of `masks`.
// A wildcard ending in ".*" also matches the name without any extension,
// so "*.*" takes every name. Blank masks take every name.
bool matchesFileMask(std::string_view masks, std::string_view name);

// A mounted file system, the stand-in for a drive.
enum class DriveKind { Fixed, Removable, CdRom, Network, Ram };

struct DriveInfo {
    std::string mountPoint;  // as the system spells it, no trailing separator but "/"
    std::string label;       // volume label, or the remote name of a network share
    DriveKind kind = DriveKind::Fixed;
};

// Where the drive selector and the directory list learn the mounted file
// systems. Tests install their own list; an empty source restores the system.
using DriveSource = std::function<std::vector<DriveInfo>()>;
DriveSource setDriveSource(DriveSource source);

// The mounted file systems whose mount point is a folder, sorted by mount
// point; the root is always there.
std::vector<DriveInfo> mountedDrives();

// The mount point among `drives` that holds `folder` (the longest one that
// is a prefix of it by whole names); "/" when none does.
std::string driveOfFolder(const std::string& folder, const std::vector<DriveInfo>& drives);

// Small pictures of the lists.
enum class FolderKind { Open, Current, Closed };
QImage folderImage(FolderKind kind);
QImage fileImage(bool program);

// Item data the lists keep beside the shown text.
inline constexpr int kPathRole = Qt::UserRole;       // QByteArray: the line's full path or name
inline constexpr int kLevelRole = Qt::UserRole + 1;  // int: indentation steps
inline constexpr int kKindRole = Qt::UserRole + 2;   // int: FolderKind, or 1 for a program

// Gives every line the list's item height and moves it right by its level.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height) { itemHeight_ = height; }
    void setIndent(int pixels) { indent_ = pixels; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int indentOf(const QModelIndex& index) const;

    int itemHeight_ = 16;
    int indent_ = 0;
};

}  // namespace pixmoor::fs
