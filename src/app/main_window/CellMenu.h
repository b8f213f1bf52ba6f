// CellMenu: the right-button menu of the glyph grid. On a shown cell it acts
// on that cell's glyph; on the grid's panel, where no cell is shown, it
// holds what needs no glyph. Opening it and everything on it leaves every
// cell's state as it was.
#pragma once

class QMenu;
class Tmaindlg;

// Fills `menu` for cell `cell` (1 to 90) of `window`, or for the grid's
// panel when `cell` is 0.
void PopulateCellMenu(QMenu& menu, Tmaindlg& window, int cell);
