// What the file-system controls (directory list, drive selector, file list,
// filter selector) share on screen: the small pictures they draw and the
// delegate that gives their lines, and those of every drop-down list, a
// fixed height and an indentation. What
// they show of the file system comes from core/file_system.h.
#pragma once

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QStyledItemDelegate>

#include "core/file_system.h"

namespace pixmoor::fs {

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

// The height of every line of a drop-down list's popup. A list gets the
// platform's height for its 11-pixel face, 13, when it is made. The height
// is kept on the list and given to its popup each time it opens: asking Qt
// for the popup's lines any earlier would make the popup at once, for every
// list of every window, though most are never opened.
inline constexpr int kDropDownItemHeight = 13;
int popupItemHeight(const QComboBox& combo);
void setPopupItemHeight(QComboBox& combo, int height);
// Called by showPopup before the popup is laid out.
void applyPopupItemHeight(QComboBox& combo);

}  // namespace pixmoor::fs
