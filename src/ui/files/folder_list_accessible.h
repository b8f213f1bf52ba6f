// What assistive technology learns of the directory list and the file list:
// a list of lines, each named by what it shows, selected as the list selects
// it, and focused only while the list itself has the keyboard focus. Qt's
// own face for item views reports the current line as focused whatever has
// the focus, so that a window seemed to have two focused objects at once.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TFolderListBox;

class FolderListAccessible : public QAccessibleWidget {
public:
    explicit FolderListAccessible(TFolderListBox* list);
    ~FolderListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Makes Qt's accessibility ask this class about every TFolderListBox;
    // once is enough, later calls do nothing.
    static void install();

private:
    TFolderListBox* list() const;

    // The line interfaces made so far, by row; each lives until its row
    // stands for another line or the list goes.
    mutable QHash<int, QAccessible::Id> lines_;
};
