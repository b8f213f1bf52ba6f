// TFileListBox: the ordinary files of one folder that match a mask, in
// alphabetical order, each with a small picture when asked for. A directory
// list or a filter selector linked to it sets its folder and its mask.
#pragma once

#include <QIcon>
#include <QListWidget>

#include <string>

#include "ui/files/file_control_support.h"
#include "ui/files/folder_list_box.h"

class TFileListBox : public TFolderListBox {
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

    int ItemCount() const { return count(); }
    // The file name as the file system spells it.
    std::string Item(int index) const;
    bool ItemIsProgram(int index) const;

private:
    void rebuild() override;

    std::string directory_;
    std::string mask_ = "*.*";
    bool showGlyphs_ = false;
    QIcon fileIcon_;
    QIcon programIcon_;
};
