// What the file-system controls (directory list, drive selector, file list,
// filter selector) share on screen: the small pictures they draw and the
// item data their lines keep. Their lines are laid out by
// ui/controls/list_lines.h; what they show of the file system comes from
// core/files/folders.h and core/files/drives.h.
#pragma once

#include <QImage>

#include "ui/controls/list_lines.h"

namespace pixmoor::ui {

// Small pictures of the lists.
enum class FolderKind { Open, Current, Closed };
QImage folderImage(FolderKind kind);
QImage fileImage(bool program);

// Item data the lists keep beside the shown text (and kLevelRole).
inline constexpr int kPathRole = Qt::UserRole;       // QByteArray: the line's full path or name
inline constexpr int kKindRole = Qt::UserRole + 2;   // int: FolderKind, or 1 for a program

}  // namespace pixmoor::ui
