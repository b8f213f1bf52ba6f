// Unit2: the folder chooser window and the state the windows share.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

class Topendlg : public TForm {
    Q_OBJECT

public:
    explicit Topendlg(QWidget* parent = nullptr);
};

extern Topendlg* opendlg;

// The folder whose glyphs are shown, joined directly to each glyph's name, so
// as a rule it ends in '/'. Empty means the process's working folder.
extern std::string CurrentDir;

// The saved folders in the order they were added; duplicates can occur.
extern std::vector<std::string> SavedDirs;
