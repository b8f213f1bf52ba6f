// Unit1: the main window. It holds the catalogue of the current folder and
// the 90 glyph cells that show one page of it, and the selector that says
// how many images each glyph holds.
#pragma once

#include <QImage>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/Profile.h"
#include "core/images/bitmap.h"
#include "core/files/catalogue.h"
#include "ui/controls/combo_box.h"
#include "ui/forms/form.h"
#include "ui/controls/label.h"
#include "ui/controls/panel.h"
#include "ui/glyphs/speed_button.h"

inline constexpr int kGlyphCapacity = 10000;
inline constexpr int kGlyphsPerPage = 90;
inline constexpr int kGridColumns = 15;
// The fewest bytes a saved folder takes in the settings file: "Dir0=" and a
// line end.
inline constexpr std::size_t kMinSavedDirLine = 6;

class Tmaindlg : public TForm {
    Q_OBJECT

public:
    explicit Tmaindlg(QWidget* parent = nullptr);

    // Controls, in layout order.
    TComboBox* ComboBox2;
    TLabel* Label1;
    TProfile profile;
    TPanel* Panel1;
    TSpeedButton* SpeedButton1;   // first page
    TSpeedButton* SpeedButton2;   // previous page
    TSpeedButton* SpeedButton3;   // next page
    TSpeedButton* SpeedButton4;   // last page
    TSpeedButton* SpeedButton15;  // copy the selected glyph's path
    TSpeedButton* SpeedButton6;   // choose the folder
    TSpeedButton* SpeedButton7;   // disabled-look toggle
    TSpeedButton* SpeedButton8;   // about box
    TSpeedButton* SpeedButton9;   // exit

    // The catalogue: entries 1 to GlyphCount are GlyphNames[0 .. GlyphCount - 1].
    pixmoor::Catalogue GlyphNames;
    int GlyphCount = 0;
    // The executable's folder, ending in '/'.
    std::string AppDir;
    // The settings file, chosen once at start-up: beside the program or in
    // the user's configuration folder.
    std::string SettingsFile;
    // Cell i of the grid is GlyphButtons[i - 1]; owned by the window.
    std::array<TSpeedButton*, kGlyphsPerPage> GlyphButtons{};
    int CurrentPage = 0;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void ComboBox2Change(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton15Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void SpeedButton7Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);

    // Reached by the window's commands, and by the tests.
    void CreateGlyphButtons();
    void ReadGlyphNames();
    void ShowPage();
    int GlyphImageCount(const std::string& text, int height, int width) const;
    // The page that holds the catalogue's last name; 1 for an empty one.
    int LastPage() const;
    void LoadSettings();
    void SaveSettings();

    // The path cell `cell` (1 to 90) loaded its glyph from: CurrentDir and
    // the name as the folder spells it.
    std::string CellPath(int cell) const;
    // The same path made absolute: what the copy commands copy and other
    // programs are given, as they do not share the working folder that an
    // empty CurrentDir stands for.
    std::string CellFullPath(int cell) const;
    // The glyph as cell `cell` shows it now (pointer or not), with the
    // pixels it leaves undrawn transparent.
    QImage CellImage(int cell) const;
    // The shown cell at a point of the screen; 0 on the grid's panel where
    // no cell is shown; -1 elsewhere.
    int CellAt(const QPoint& globalPos) const;
    // Opens the right-button menu of cell `cell`, or of the grid's panel
    // when `cell` is 0, at a point of the screen.
    void ShowCellMenu(int cell, const QPoint& globalPos);
    // The selected cell as the copy command takes it: the highest-numbered
    // one down (1 to 90), or 0.
    int SelectedCell() const;

    // Shows the page that holds catalogue entry k (from 1) and selects its
    // cell, as a click would.
    void GoToGlyph(int k);
    // The catalogue entry (from 1) of the selected cell, or 0.
    int SelectedGlyph() const;
    // For this run only: the folder to show instead of the stored one, and
    // a file of it whose cell the first showing selects. Called before the
    // window is first shown.
    void StartIn(const std::string& folder, const std::string& file);

protected:
    // The cells' menu opens on the right button, and on the Menu key and
    // Shift+F10: for the cell under the pointer, else the selected cell,
    // else the first one shown. The selector keeps the focus.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string startFile_;
    // The catalogue entry (from 1) of startFile_, or 0.
    int StartGlyph() const;
    // ShowPage, with cell (1 to 90) selected afterwards, also when a glyph
    // of the page failed to load.
    void ShowPageSelecting(int cell);

    // The shown cell under the pointer (1 to 90), or 0.
    int CellUnderPointer() const;

    TSpeedButton* CreateCommandButton(int left, const char* image, const char* name,
                                      void (Tmaindlg::*handler)(QObject*));
    void GoToPage(int page);
};

extern Tmaindlg* maindlg;

// The glyphs of one page, in cell order.
struct PageGlyphs {
    std::array<pixmoor::Bitmap, kGlyphsPerPage> bitmaps;  // empty where the file failed to load
    std::array<bool, kGlyphsPerPage> failed{};
    std::exception_ptr firstFailure;
};

// Loads the files of catalogue entries first to first + count - 1 (at most a
// page of them) from folder, as ShowPage shows them. A file that fails to
// load does not stop the page: its bitmap stays empty and the first failure
// is kept for the page to report when it is done.
PageGlyphs LoadPageGlyphs(const std::string& folder, const pixmoor::Catalogue& names, std::size_t first,
                          std::size_t count);

// The running executable's full path as the system reports it; AppDir and so
// the settings file follow it. Tests point it into a folder of their own.
extern std::function<std::string()> ExecutableFileName;

// A copy of text with A-Z lowered to a-z and every other byte unchanged.
std::string LowerCaseAscii(std::string_view text);
