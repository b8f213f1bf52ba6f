// CellMenu: the items, in the order the menu shows them, each with the
// mnemonic a desktop menu has and its shortcut. The menu and the main
// window's shortcuts are both made from the one table below, so an item
// added to it gets its shortcut shown and working with nothing more. Each
// runs through the handler runner, so an error it raises is shown and the
// program goes on.
#include "app/main_window/CellMenu.h"

#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include <functional>
#include <vector>

#include "app/export/ExportCommands.h"
#include "app/find/FindCommands.h"
#include "app/folder_check/FolderCheckCommands.h"
#include "app/inspector/InspectorCompare.h"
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

enum class Offered {
    OnAGlyph,    // on a shown cell, for its glyph
    Everywhere,  // also on the grid's panel; needs no glyph
};

struct Item {
    // With its mnemonic.
    const char* text;
    // Every one holds Ctrl: the classic window's own keys (the selector's,
    // Tab, the Menu key) hold none, so no shortcut takes one of them.
    QKeySequence keys;
    Offered offered;
    // `cell` is the glyph's cell (1 to 90), or 0 on the panel.
    std::function<void(Tmaindlg& window, int cell)> run;
    // Whether it can run now: the menu greys it otherwise. Always when unset.
    std::function<bool(Tmaindlg& window)> available;
};

// Blocks of items, a separator between two that both show.
using Block = std::vector<Item>;

const std::vector<Block>& blocks()
{
    static const std::vector<Block> all = {
        // The glyph's own items.
        {
            {"&Inspect", QKeySequence(Qt::CTRL | Qt::Key_I), Offered::OnAGlyph,
             [](Tmaindlg& w, int cell) { InspectCell(w, cell); }, {}},
            {"Co&mpare With Inspected", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), Offered::OnAGlyph,
             [](Tmaindlg& w, int cell) { CompareCellWithInspected(w, cell); },
             [](Tmaindlg& w) { return CanCompareWithInspected(w); }},
            {"Copy &Path", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), Offered::OnAGlyph,
             [](Tmaindlg& w, int cell) { Clipboard().setAsText(w.CellFullPath(cell)); }, {}},
            {"Copy Pi&cture", QKeySequence(Qt::CTRL | Qt::Key_C), Offered::OnAGlyph,
             [](Tmaindlg& w, int cell) { Clipboard().setImage(w.CellImage(cell)); }, {}},
            {"&Open", QKeySequence(Qt::CTRL | Qt::Key_O), Offered::OnAGlyph,
             [](Tmaindlg& w, int cell) {
                 const std::string problem = pixmoor::ui::openInDesktop(w.CellFullPath(cell), kOwnDesktopEntry);
                 if (!problem.empty())
                     MessageDlg(problem, TMsgDlgType::mtWarning);
             },
             {}},
            {"Show in &Folder", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), Offered::OnAGlyph,
             [](Tmaindlg& w, int cell) { pixmoor::ui::showInFolder(w.CellFullPath(cell)); }, {}},
        },
        // The glyph, the page or the folder out as pictures.
        {
            {"&Export...", QKeySequence(Qt::CTRL | Qt::Key_E), Offered::Everywhere,
             [](Tmaindlg& w, int cell) { ExportGlyphs(w, cell); }, [](const Tmaindlg& w) { return w.GlyphCount > 0; }},
        },
        // The folder at a glance.
        {
            {"Find &Duplicates", QKeySequence(Qt::CTRL | Qt::Key_D), Offered::Everywhere,
             [](Tmaindlg& w, int) { FindDuplicates(w); }, {}},
            {"Chec&k Folder", QKeySequence(Qt::CTRL | Qt::Key_K), Offered::Everywhere,
             [](Tmaindlg& w, int) { CheckFolder(w); }, {}},
        },
        // Find items.
        {
            {"Find Clip&board Picture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), Offered::Everywhere,
             [](Tmaindlg& w, int) { FindClipboardPicture(w); }, [](Tmaindlg&) { return CanFindClipboardPicture(); }},
            {"Find &Name...", QKeySequence(Qt::CTRL | Qt::Key_F), Offered::Everywhere,
             [](Tmaindlg& w, int) { FindName(w); }, {}},
        },
    };
    return all;
}

bool offeredOn(const Item& item, int cell)
{
    return cell > 0 || item.offered == Offered::Everywhere;
}

}  // namespace

void PopulateCellMenu(QMenu& menu, Tmaindlg& window, int cell)
{
    Tmaindlg* w = &window;
    bool separate = false;
    for (const Block& block : blocks()) {
        bool shown = false;
        for (const Item& item : block) {
            if (!offeredOn(item, cell))
                continue;
            if (separate && !shown)
                menu.addSeparator();
            shown = true;
            QAction* action = menu.addAction(QString::fromLatin1(item.text));
            action->setShortcut(item.keys);
            // Also where the desktop's style leaves shortcuts out of
            // context menus: the menu is where they are learnt.
            action->setShortcutVisibleInContextMenu(true);
            action->setEnabled(!item.available || item.available(*w));
            QObject::connect(action, &QAction::triggered, &menu,
                             [w, cell, &item] { runHandler([&] { item.run(*w, cell); }); });
        }
        separate = separate || shown;
    }
}

void AddCellMenuShortcuts(Tmaindlg& window)
{
    Tmaindlg* w = &window;
    for (const Block& block : blocks()) {
        for (const Item& item : block) {
            if (item.keys.isEmpty())
                continue;
            auto* shortcut = new QShortcut(item.keys, w);
            shortcut->setContext(Qt::WindowShortcut);
            // A held key runs the item once, as one choice in the menu does.
            shortcut->setAutoRepeat(false);
            QObject::connect(shortcut, &QShortcut::activated, w, [w, &item] {
                runHandler([&] {
                    const int cell = w->SelectedCell();
                    if (!offeredOn(item, cell) || (item.available && !item.available(*w)))
                        return;
                    item.run(*w, cell);
                });
            });
        }
    }
}
