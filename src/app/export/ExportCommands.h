// ExportCommands: "Export..." on the cells' menu. On a cell it exports that
// glyph (or, as chosen in the dialog, its page or the whole folder); on the
// grid's panel, the page or the folder. The main window knows nothing of it.
#pragma once

class QMenu;
class Tmaindlg;

// Adds the export's item to the menu of cell `cell` (1 to 90) of `window`,
// or of the grid's panel when `cell` is 0.
void AddExportItems(QMenu& menu, Tmaindlg& window, int cell);

// Opens the export dialog for cell `cell`, or for the grid's panel when 0,
// and runs the export it is closed with.
void ExportGlyphs(Tmaindlg& window, int cell);
