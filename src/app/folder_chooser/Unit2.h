// Unit2: the folder chooser window, the state the windows share, and the two
// string-list helpers the chooser works with.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/bit_btn.h"
#include "ui/controls/combo_box.h"
#include "ui/files/directory_list_box.h"
#include "ui/files/drive_combo_box.h"
#include "ui/files/file_list_box.h"
#include "ui/files/filter_combo_box.h"
#include "ui/forms/form.h"
#include "ui/controls/label.h"

// The saved-folder selector's entry that stands for the directory list's folder.
inline constexpr const char* kCurrentDirectoryEntry = "Current directory";

class Topendlg : public TForm {
    Q_OBJECT

public:
    explicit Topendlg(QWidget* parent = nullptr);

    // Controls, in layout order; made by CreateControls, at the latest by
    // the show handler when the chooser is first shown.
    TLabel* Label1 = nullptr;
    TDriveComboBox* DriveComboBox1 = nullptr;
    TFileListBox* FileListBox1 = nullptr;
    TFilterComboBox* FilterComboBox1 = nullptr;
    TComboBox* ComboBox1 = nullptr;  // the saved folders
    TBitBtn* BitBtn1 = nullptr;      // Remove Dir
    TBitBtn* BitBtn2 = nullptr;      // OK
    TBitBtn* BitBtn3 = nullptr;      // Cancel
    TBitBtn* BitBtn4 = nullptr;      // Save Dir
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;

    // Makes the controls once; later calls do nothing.
    void CreateControls();

    void FormShow(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void BitBtn3Click(QObject* Sender);
    void BitBtn4Click(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void DriveComboBox1Change(QObject* Sender);
};

extern Topendlg* opendlg;

// Cleared at each showing of the chooser, set by its OK.
extern bool DirChosen;

// The folder whose glyphs are shown, joined directly to each glyph's name, so
// as a rule it ends in '/'. Empty means the process's working folder.
extern std::string CurrentDir;

// The saved folders in the order they were added; duplicates can occur.
extern std::vector<std::string> SavedDirs;

// True when S is an item of List, compared byte by byte; Index is then the
// position of the last such item, else -1.
bool FindString(const std::string& S, const std::vector<std::string>& List, int& Index);

// Appends S to List unless List already holds it.
void AddIfMissing(const std::string& S, std::vector<std::string>& List);
