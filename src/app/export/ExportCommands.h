// ExportCommands: "Export..." on the cells' menu. On a cell it exports that
// glyph (or, as chosen in the dialog, its page or the whole folder); on the
// grid's panel, the page or the folder. The main window knows nothing of it.
#pragma once

class Tmaindlg;

// Opens the export dialog for cell `cell`, or for the grid's panel when 0,
// and runs the export it is closed with.
void ExportGlyphs(Tmaindlg& window, int cell);
