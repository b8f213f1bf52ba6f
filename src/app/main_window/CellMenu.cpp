// CellMenu: the items, in the order the menu shows them, with the mnemonics
// a desktop menu has. Each runs through the handler runner, so an error it
// raises is shown and the program goes on.
#include "app/main_window/CellMenu.h"

#include <QImage>
#include <QMenu>

#include "app/find/FindCommands.h"
#include "app/folder_check/FolderCheckCommands.h"
#include "app/inspector/InspectorLink.h"
#include "app/main_window/Unit1.h"
#include "ui/files/desktop_opener.h"
#include "ui/forms/application.h"
#include "ui/forms/message_box.h"
#include "ui/glyphs/glyph_image.h"
#include "ui/text/clipboard.h"

namespace {

// This program's entry in the desktop's list of programs: the cell menu's
// Open never hands a glyph back to it.
constexpr const char* kOwnDesktopEntry = "org.pixmoor.Pixmoor.desktop";

template <class Handler>
void addItem(QMenu& menu, const char* text, Handler handler)
{
    QObject::connect(menu.addAction(QString::fromLatin1(text)), &QAction::triggered, &menu,
                     [handler] { runHandler(handler); });
}

}  // namespace

void PopulateCellMenu(QMenu& menu, Tmaindlg& window, int cell)
{
    Tmaindlg* w = &window;
    if (cell > 0) {
        // Inspector items.
        addItem(menu, "&Inspect", [w, cell] { InspectCell(*w, cell); });

        addItem(menu, "Copy &Path", [w, cell] { Clipboard().setAsText(w->CellPath(cell)); });
        addItem(menu, "Copy Pi&cture", [w, cell] { Clipboard().setImage(w->CellImage(cell)); });
        addItem(menu, "&Open", [w, cell] {
            const std::string problem = pixmoor::ui::openInDesktop(w->CellFullPath(cell), kOwnDesktopEntry);
            if (!problem.empty())
                MessageDlg(problem, TMsgDlgType::mtWarning);
        });
        addItem(menu, "Show in &Folder", [w, cell] { pixmoor::ui::showInFolder(w->CellFullPath(cell)); });
        menu.addSeparator();
    }
    // The folder at a glance.
    AddFolderCheckItems(menu, window);
    // Find items.
    QAction* findPicture = menu.addAction(QStringLiteral("Find Clip&board Picture"));
    findPicture->setEnabled(CanFindClipboardPicture());
    QObject::connect(findPicture, &QAction::triggered, &menu, [w] { runHandler([w] { FindClipboardPicture(*w); }); });
    addItem(menu, "Find &Name...", [w] { FindName(*w); });
}
