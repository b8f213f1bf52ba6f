// TFileListBox: the ordinary files of one folder that match a mask, in
// alphabetical order, each with a small picture when asked for. A directory
// list or a filter selector linked to it sets its folder and its mask.
#pragma once

#include <QIcon>
#include <QListWidget>

#include <string>

#include "ui/file_control_support.h"

class TFileListBox : public QListWidget {
    Q_OBJECT

public:
    // Lists the working folder with the mask "*.*".
    explicit TFileListBox(QWidget* parent = nullptr);

    // The folder listed; it is only read, never entered. A folder that
    // cannot be read lists nothing.
    const std::string& Directory() const { return directory_; }
    void setDirectory(const std::string& folder);

    // Wildcards separated by ';'. "*.*" (the default) takes every name,
    // with or without an extension. Setting it reads the folder again.
    const std::string& Mask() const { return mask_; }
    void setMask(const std::string& mask);

    // A picture before each name: one for programs (executable files), one
    // for the others.
    bool ShowGlyphs() const { return showGlyphs_; }
    void setShowGlyphs(bool show);

    int ItemHeight() const { return delegate_->itemHeight(); }
    void setItemHeight(int height);

    // Reads the folder again.
    void Update();

    int ItemCount() const { return count(); }
    // The file name as the file system spells it.
    std::string Item(int index) const;
    bool ItemIsProgram(int index) const;

    // The rows as QListWidget gives them, read only after a change still
    // waiting for the folder to be read has been made.
    int count() const;
    QListWidgetItem* item(int row) const;
    int currentRow() const;
    QListWidgetItem* currentItem() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // A hidden list reads its folder when it is shown or its rows are asked
    // for, not at every change of folder, mask or pictures before that.
    void relist();
    void listIfStale() const;

    std::string directory_;
    std::string mask_ = "*.*";
    bool showGlyphs_ = false;
    bool stale_ = true;
    pixmoor::fs::LineDelegate* delegate_;
    QIcon fileIcon_;
    QIcon programIcon_;
};
