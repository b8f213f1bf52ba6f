// CellMenu: the right-button menu of the glyph grid. On a shown cell it acts
// on that cell's glyph; on the grid's panel, where no cell is shown, it
// holds what needs no glyph. Opening it and everything on it leaves every
// cell's state as it was. An item may have a shortcut of its own, shown in
// the menu, that runs it from the main window without the menu: on the
// selected cell, as the item of that cell's menu would.
#pragma once

class QMenu;
class Tmaindlg;

// Fills `menu` for cell `cell` (1 to 90) of `window`, or for the grid's
// panel when `cell` is 0.
void PopulateCellMenu(QMenu& menu, Tmaindlg& window, int cell);

// Makes the items' shortcuts work in `window`, whichever of its controls
// has the focus. An item for a glyph runs on the selected cell and does
// nothing while no cell is selected; an item that cannot run now (one the
// menu greys) does nothing.
void AddCellMenuShortcuts(Tmaindlg& window);
