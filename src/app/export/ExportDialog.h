// ExportDialog: what an export from the window writes: this glyph, this
// page or the whole folder; the folder to write to; the looks, the scales,
// nearest or smooth, separate files or sprite sheets. It keeps the choices
// in a section of its own of the settings file, written when Export is
// pressed. Keyboard-operable, every control named for screen readers.
#pragma once

#include <QDialog>

#include <functional>

#include <array>
#include <string>
#include <vector>

#include "core/images/glyph_export_run.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

enum class ExportScope { Glyph, Page, Folder };

class TExportDialog : public QDialog {
    Q_OBJECT

public:
    // The settings section the choices are kept in.
    static constexpr const char* kSettingsSection = "Export";

    // `glyphName` is the name of the glyph the dialog was opened on (then
    // This glyph is offered and chosen), or empty on the grid's panel;
    // pageGlyphs and folderGlyphs are the counts the other scopes export.
    TExportDialog(QWidget* parent, const std::string& settingsFile, const std::string& glyphName, int pageGlyphs,
                  int folderGlyphs);

    QRadioButton* GlyphScope;  // absent (null) on the grid's panel
    QRadioButton* PageScope;
    QRadioButton* FolderScope;
    QLineEdit* Folder;
    QPushButton* BrowseButton;
    std::array<QCheckBox*, 4> Looks{};    // up, disabled, pressed, selected
    std::vector<QCheckBox*> Scales;       // as kOfferedScales
    QRadioButton* Nearest;
    QRadioButton* Smooth;
    QRadioButton* Files;
    QRadioButton* Sheets;
    QLineEdit* SheetName;
    QPushButton* ExportButton;

    ExportScope scope() const;
    // The folder to write to as bytes: as stored when its text was left as
    // shown, else the text typed.
    std::string folder() const;
    pixmoor::ExportChoices choices() const;

    // Keeps the choices in the settings file; each value is written only
    // when it differs from what the file holds.
    void saveChoices() const;

    // Picks the folder with the desktop's folder chooser; tests put their
    // own in its place. Given the folder shown, gives the one picked (bytes)
    // or nothing.
    static std::function<std::string(QWidget* parent, const std::string& folder)> FolderChooser;

private:
    void loadChoices();
    void browse();
    void updateButtons();

    std::string settingsFile_;
    std::string storedFolder_;  // the folder's bytes, while its text is left as shown
};
