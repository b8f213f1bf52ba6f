// TFolderListBox: what the directory list and the file list share: a list of
// one folder's entries, one picture and line height for all lines, that
// reads its folder only when someone looks.
#pragma once

#include <QListWidget>

#include "ui/files/file_control_support.h"

class TFolderListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TFolderListBox(QWidget* parent = nullptr);

    int ItemHeight() const { return delegate_->itemHeight(); }
    void setItemHeight(int height);

    // Reads the folder again.
    void Update() { refresh(); }

    // The rows as QListWidget gives them, read only after a change still
    // waiting for the folder to be read has been made.
    int count() const;
    QListWidgetItem* item(int row) const;
    int currentRow() const;
    QListWidgetItem* currentItem() const;

protected:
    // Fills the rows from the folder.
    virtual void rebuild() = 0;
    // Reads the folder now.
    void refresh();
    // A change of folder or of what is listed: a shown list reads the folder
    // at once; a hidden one when it is shown or its rows are asked for, not
    // at every change before that.
    void relist();
    void showEvent(QShowEvent* event) override;

    pixmoor::ui::LineDelegate* delegate_;

private:
    void listIfStale() const;

    bool stale_ = true;
};
