// FolderCheckCommands: the main window's commands for the folder at a
// glance, "Find Duplicates" and "Check Folder", on the grid's right-button
// menus. Each opens its window beside the main window and runs there; the
// main window knows nothing of them.
#pragma once

class Tmaindlg;
class TFolderCheckWindow;

// Opens the window of the duplicates of the grid's folder and runs it, or
// brings it forward while it runs.
void FindDuplicates(Tmaindlg& window);
// The same for the check of the grid's folder.
void CheckFolder(Tmaindlg& window);

// The command's window, or null until it is first opened.
TFolderCheckWindow* DuplicatesWindowOf(Tmaindlg& window);
TFolderCheckWindow* CheckWindowOf(Tmaindlg& window);
