// FolderCheckCommands: the menu items and the windows they open.
#include "app/folder_check/FolderCheckCommands.h"

#include <QAction>
#include <QMenu>

#include "app/folder_check/FolderCheckWindow.h"
#include "app/main_window/Unit1.h"
#include "ui/forms/application.h"

namespace {

TFolderCheckWindow* windowOf(Tmaindlg& window, TFolderCheckWindow::Kind kind)
{
    // A closed window is only hidden and stays a direct child of the main window, so it is found
    // here and used again. That keeps at most one window of each kind.
    for (TFolderCheckWindow* w : window.findChildren<TFolderCheckWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->kind() == kind)
            return w;
    return nullptr;
}

void open(Tmaindlg& window, TFolderCheckWindow::Kind kind)
{
    TFolderCheckWindow* w = windowOf(window, kind);
    if (!w)
        w = new TFolderCheckWindow(&window, kind);
    // A run in progress is left to go on. One that has ended or was cancelled is started afresh on
    // the grid's present folder, even if its results are still listed.
    if (!w->Running())
        w->Run();
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

void FindDuplicates(Tmaindlg& window)
{
    open(window, TFolderCheckWindow::Kind::Duplicates);
}

void CheckFolder(Tmaindlg& window)
{
    open(window, TFolderCheckWindow::Kind::Check);
}

TFolderCheckWindow* DuplicatesWindowOf(Tmaindlg& window)
{
    return windowOf(window, TFolderCheckWindow::Kind::Duplicates);
}

TFolderCheckWindow* CheckWindowOf(Tmaindlg& window)
{
    return windowOf(window, TFolderCheckWindow::Kind::Check);
}
