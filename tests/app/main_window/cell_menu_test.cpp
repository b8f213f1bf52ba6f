// The glyph cells' right-button menu: how it opens (right button, Menu key,
// Shift+F10: for the pointed, the selected or the first cell) without
// touching any cell's state, its items' shortcuts, shown in it and working
// from the main window on the selected cell, and what its items hand over: the copy command's exact bytes, the
// cell's picture with its transparency, and the file to the desktop as
// exactly that file whatever its name (also when dragged from the
// inspector), never through a shell, never back to this program.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/find/FindNameWindow.h"
#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorLink.h"
#include "support/box_recorder.h"
#include "support/xdg_scope.h"
#include "app/test_support.h"
#include "ui/files/desktop_opener.h"
#include "ui/glyphs/glyph_image.h"
#include "ui/text/clipboard.h"
#include "ui/text/file_url.h"

namespace {

using testing_support::Folder;
using Args = std::vector<std::string>;

// What a cell's state is, as far as the user can see or the commands read.
struct CellState {
    bool down, enabled, visible;
    pixmoor::ButtonLook look;
    bool operator==(const CellState&) const = default;
};

class CellMenuTest : public testing_support::ShownProgramTest {
protected:
    void TearDown() override
    {
        pixmoor::ui::startProgram = realStart_;
        pixmoor::ui::showItemOverBus = realShow_;
        ShownProgramTest::TearDown();
    }

    void show(const Folder& folder)
    {
        CurrentDir = folder.dir();
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
    }

    // A right click as the window system delivers it: the press, the
    // request for a menu at the pointer (sent on the press, as on X11 and
    // Wayland; QTest's clicks leave it out), the release.
    static void rightClick(QWidget* widget, QPoint at = QPoint(17, 17))
    {
        QTest::mousePress(widget, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
        QTest::mouseRelease(widget, Qt::RightButton, {}, at);
    }

    std::vector<CellState> states() const
    {
        std::vector<CellState> all;
        for (int i = 1; i <= 90; ++i)
            all.push_back({cell(i)->down(), cell(i)->isEnabled(), cell(i)->isVisible(), cell(i)->look()});
        return all;
    }

    // Runs `open`, and in the menu it opens, `inMenu`; returns the menu's
    // item texts, or nothing when no menu opened.
    std::optional<QStringList> withMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& inMenu)
    {
        std::optional<QStringList> items;
        QTimer::singleShot(0, maindlg, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            items = QStringList();
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    *items << action->text();
            inMenu(menu);
        });
        open();
        QCoreApplication::processEvents();
        return items;
    }

    // Picks an item of cell i's menu by its mnemonic, as a user would.
    void pick(int i, Qt::Key mnemonic)
    {
        const auto items = withMenu([&] { rightClick(cell(i)); }, [&](QMenu* menu) { QTest::keyClick(menu, mnemonic); });
        ASSERT_TRUE(items);
        // Each item has a letter of its own: one press picks it.
        QStringList letters;
        for (const QString& item : *items) {
            const qsizetype at = item.indexOf('&');
            ASSERT_GE(at, 0) << item.toStdString();
            EXPECT_FALSE(letters.contains(item.mid(at + 1, 1).toLower())) << item.toStdString();
            letters << item.mid(at + 1, 1).toLower();
        }
    }

    // Stands in for the desktop: the programs started and the items handed
    // to the file manager are recorded, not run.
    void recordDesktop()
    {
        pixmoor::ui::startProgram = [this](const Args& arguments) {
            started.push_back(arguments);
            return true;
        };
        pixmoor::ui::showItemOverBus = [this](const std::string& uri, std::function<void()> failed) {
            shownItems.push_back(uri);
            noFileManager = std::move(failed);
        };
    }

    std::vector<Args> started;
    std::vector<std::string> shownItems;
    // What the file manager's silence sets off, for the last item shown.
    std::function<void()> noFileManager;

    std::function<bool(const Args&)> realStart_ = pixmoor::ui::startProgram;
    std::function<void(const std::string&, std::function<void()>)> realShow_ = pixmoor::ui::showItemOverBus;
    BoxRecorder recorder;
};

TEST_F(CellMenuTest, OpensOnTheRightButtonAndChangesNoCell)
{
    Folder folder;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        folder.bitmap(name, 16, 16);
    show(folder);
    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(17, 17));
    ASSERT_TRUE(cell(2)->down());

    const QStringList glyphItems{"Copy &Path", "Copy Pi&cture", "&Open", "Show in &Folder"};
    const auto containsInOrder = [](const QStringList& items, const QStringList& wanted) {
        qsizetype at = 0;
        for (const QString& item : items)
            if (at < wanted.size() && item == wanted[at])
                ++at;
        return at == wanted.size();
    };
    const auto escape = [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); };
    for (bool disabledLook : {false, true}) {
        SCOPED_TRACE(disabledLook);
        if (disabledLook)
            QTest::mouseClick(maindlg->SpeedButton7, Qt::LeftButton, {}, QPoint(19, 18));
        for (int i : {1, 2}) {
            const auto before = states();
            const auto items =
                withMenu([&] { rightClick(cell(i)); }, escape);
            ASSERT_TRUE(items) << i;
            EXPECT_TRUE(containsInOrder(*items, glyphItems)) << items->join(',').toStdString();
            EXPECT_EQ(states(), before);
        }
    }

    EXPECT_FALSE(withMenu([&] { rightClick(maindlg->SpeedButton1); },
                          escape));
    EXPECT_TRUE(recorder.boxes.empty());
}

// A pointer that leaves the window while the menu holds it tells the cells
// nothing (on X11 the window gets no leave until the grab ends, and none
// then when the pointer is elsewhere): once the menu closes, the cell it
// left shows no hover frame, and the cell it stayed on keeps its own.
TEST_F(CellMenuTest, TheCellThePointerLeftWhileItsMenuWasOpenShowsNoHoverFrame)
{
    Folder folder;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        folder.bitmap(name, 16, 16);
    show(folder);
    // Stands in for the window system that tells the window nothing.
    struct NoLeave : QObject {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Leave; }
    } noLeave;
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "the pointer left the window" : "the pointer stayed on the cell");
        QCursor::setPos(cell(2)->mapToGlobal(QPoint(17, 17)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cell(2)->hot(); })) << "the pointer did not come onto cell 2";
        if (left)
            maindlg->windowHandle()->installEventFilter(&noLeave);
        const QPoint away = maindlg->frameGeometry().bottomRight() + QPoint(100, 100);
        ASSERT_TRUE(withMenu([&] { rightClick(cell(2)); },
                             [&](QMenu* menu) {
                                 if (left)
                                     QCursor::setPos(away);
                                 QTest::keyClick(menu, Qt::Key_Escape);
                             }));
        maindlg->windowHandle()->removeEventFilter(&noLeave);
        EXPECT_EQ(cell(2)->hot(), !left);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// The Menu key and Shift+F10 open the menu of the cell under the pointer,
// else of the selected cell, else of the first one shown, at that cell; the
// panel's own menu when no cell shows a glyph. Which cell's menu opened is
// told by its Copy Path. No cell changes and the selector keeps the focus.
TEST_F(CellMenuTest, TheMenuKeysOpenTheMenuOfThePointedOrSelectedOrFirstCell)
{
    Folder folder;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        folder.bitmap(name, 16, 16);
    Folder empty;
    show(folder);
    QApplication::setActiveWindow(maindlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(maindlg));

    enum Pointer { OverCell3, OverTheBar, OverThePanelWithoutACell, LeftTheWindowOverCell3 };
    struct Case {
        const char* what;
        Pointer pointer;
        int selected;  // 0: none
        bool disabledLook;
        int menuOf;    // 0: the panel's menu, of an empty folder
    } cases[] = {
        {"the pointed cell before the selected one", OverCell3, 2, false, 3},
        {"the selected cell", OverTheBar, 2, false, 2},
        {"the selected cell, in the disabled look", OverTheBar, 2, true, 2},
        {"the selected cell where the panel shows none", OverThePanelWithoutACell, 2, false, 2},
        {"the first cell when none is selected", OverTheBar, 0, false, 1},
        // On Wayland the pointer's last place in the window stays behind
        // when it leaves.
        {"not the cell the pointer has left", LeftTheWindowOverCell3, 2, false, 2},
        {"the panel when no glyph is shown", OverTheBar, 0, false, 0},
    };
    struct MenuKey {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.menuOf == 0 ? empty : folder);
        if (c.selected)
            QTest::mouseClick(cell(c.selected), Qt::LeftButton, {}, QPoint(17, 17));
        if (c.disabledLook)
            QTest::mouseClick(maindlg->SpeedButton7, Qt::LeftButton, {}, QPoint(19, 18));
        ASSERT_EQ(testing_support::selectedCell(), c.selected);
        for (const MenuKey& menuKey : {MenuKey{Qt::Key_Menu, Qt::NoModifier}, MenuKey{Qt::Key_F10, Qt::ShiftModifier}}) {
            SCOPED_TRACE(menuKey.key == Qt::Key_Menu ? "Menu" : "Shift+F10");
            switch (c.pointer) {
            case OverCell3:
            case LeftTheWindowOverCell3:
                QCursor::setPos(cell(3)->mapToGlobal(QPoint(10, 10)));
                break;
            case OverTheBar:
                QCursor::setPos(maindlg->SpeedButton9->mapToGlobal(QPoint(10, 10)));
                break;
            case OverThePanelWithoutACell:
                QCursor::setPos(maindlg->Panel1->mapToGlobal(QPoint(400, 150)));
                break;
            }
            // The window system tells the window where the pointer went.
            const bool overCell = c.pointer == OverCell3 || c.pointer == LeftTheWindowOverCell3;
            ASSERT_TRUE(QTest::qWaitFor([&] { return cell(3)->underMouse() == overCell; }))
                << "the pointer is " << (overCell ? "not yet" : "still") << " over cell 3";
            if (c.pointer == LeftTheWindowOverCell3) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(maindlg->windowHandle(), &leave);
                ASSERT_FALSE(maindlg->Panel1->underMouse());
            }
            Clipboard().setAsText("before");
            const auto before = states();
            QPoint openedAt;
            const auto items = withMenu([&] { QTest::keyClick(maindlg->ComboBox2, menuKey.key, menuKey.modifiers); },
                                        [&](QMenu* menu) {
                                            openedAt = menu->pos();
                                            QTest::keyClick(menu, c.menuOf ? Qt::Key_P : Qt::Key_Escape);
                                        });
            ASSERT_TRUE(items);
            if (c.menuOf) {
                EXPECT_EQ(Clipboard().asText(), maindlg->CellFullPath(c.menuOf));
                EXPECT_EQ(openedAt, cell(c.menuOf)->mapToGlobal(QPoint(17, 17)));
            } else {
                EXPECT_EQ(*items, (QStringList{"&Export...", "Find &Duplicates", "Chec&k Folder", "Find Clip&board Picture",
                                                 "Find &Name..."}));
                EXPECT_EQ(openedAt, cell(1)->mapToGlobal(QPoint(17, 17)));
            }
            EXPECT_EQ(states(), before);
            EXPECT_EQ(maindlg->focusWidget(), maindlg->ComboBox2);
        }
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// Each item shows its shortcut, and the shortcut does from the main window
// what the item of the selected cell's menu does; with no cell selected the
// glyph's items do nothing, and an item the menu greys does nothing.
TEST_F(CellMenuTest, TheItemsShortcutsAreShownAndRunOnTheSelectedCell)
{
    // Three glyphs of one colour each: a picture of one holds no other.
    Folder folder;
    const std::pair<const char*, pixmoor::Rgb> glyphs[] = {
        {"a.bmp", 0xFF0000}, {"b.bmp", 0x00FF00}, {"c.bmp", 0x0000FF}};
    for (const auto& [name, colour] : glyphs)
        folder.write(name, bmp::encode({3, 3, {0, 0, 0, 0, 0, 0, 1, 0, 0}, {colour, 0xFF00FF}}, bmp::Format::Bits24).bytes);
    XdgScope xdg(folder);
    recordDesktop();
    show(folder);
    const int choice = maindlg->ComboBox2->ItemIndex();

    // Shown in the menu, each its own, and each holds Ctrl, which none of
    // the classic window's keys do.
    struct Shown {
        QString text, keys;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    std::vector<QKeySequence> keys;
    withMenu([&] { rightClick(cell(1)); }, [&](QMenu* menu) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            shown.push_back({action->text(), action->shortcut().toString()});
            EXPECT_TRUE(action->isShortcutVisibleInContextMenu()) << action->text().toStdString();
            if (!action->shortcut().isEmpty()) {
                EXPECT_EQ(std::count(keys.begin(), keys.end(), action->shortcut()), 0) << action->text().toStdString();
                EXPECT_TRUE(action->shortcut()[0].keyboardModifiers() & Qt::ControlModifier) << action->text().toStdString();
                keys.push_back(action->shortcut());
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    for (const Shown& item : std::vector<Shown>{{"&Inspect", "Ctrl+I"},
                                                {"Co&mpare With Inspected", "Ctrl+Shift+I"},
                                                {"Copy &Path", "Ctrl+Shift+C"},
                                                {"Copy Pi&cture", "Ctrl+C"},
                                                {"&Open", "Ctrl+O"},
                                                {"Show in &Folder", "Ctrl+Shift+O"},
                                                {"&Export...", "Ctrl+E"},
                                                {"Find &Duplicates", "Ctrl+D"},
                                                {"Chec&k Folder", "Ctrl+K"},
                                                {"Find Clip&board Picture", "Ctrl+Shift+F"},
                                                {"Find &Name...", "Ctrl+F"}})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), item), 1) << item.text.toStdString();

    // Typed in the main window, where the selector has the focus.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QApplication::setActiveWindow(maindlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(maindlg));
        ASSERT_EQ(QApplication::focusWidget(), maindlg->ComboBox2);
        QTest::keyClick(maindlg->ComboBox2, key, modifiers);
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

    // Nothing selected: the glyph's items do nothing; no picture on the
    // clipboard: neither does Find Clipboard Picture.
    Clipboard().setAsText("before");
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_I, ctrl}, {Qt::Key_C, ctrlShift}, {Qt::Key_C, ctrl}, {Qt::Key_O, ctrl}, {Qt::Key_O, ctrlShift},
             {Qt::Key_F, ctrlShift}})
        press(key, modifiers);
    EXPECT_EQ(Clipboard().asText(), "before");
    EXPECT_EQ(InspectorOf(*maindlg), nullptr);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(shownItems.empty());
    EXPECT_EQ(testing_support::selectedCell(), 0);

    const auto pathOf = [](const std::string& url) {
        return pixmoor::localPathOfUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
    };
    QTest::mouseClick(cell(3), Qt::LeftButton, {}, QPoint(17, 17));
    press(Qt::Key_C, ctrlShift);
    EXPECT_EQ(Clipboard().asText(), folder.dir() + "c.bmp");
    press(Qt::Key_O, ctrl);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(pathOf(started[0].back()), folder.dir() + "c.bmp");
    press(Qt::Key_O, ctrlShift);
    ASSERT_EQ(shownItems.size(), 1u);
    EXPECT_EQ(pathOf(shownItems[0]), folder.dir() + "c.bmp");
    press(Qt::Key_C, ctrl);
    EXPECT_EQ(Clipboard().image().convertToFormat(QImage::Format_ARGB32), maindlg->CellImage(3));
    // That picture, found from another cell, goes to this one.
    QTest::mouseClick(cell(1), Qt::LeftButton, {}, QPoint(17, 17));
    press(Qt::Key_F, ctrlShift);
    EXPECT_EQ(testing_support::selectedCell(), 3);
    press(Qt::Key_I, ctrl);
    ASSERT_NE(InspectorOf(*maindlg), nullptr);
    EXPECT_TRUE(InspectorOf(*maindlg)->isVisible());
    EXPECT_EQ(InspectorOf(*maindlg)->path(), folder.dir() + "c.bmp");
    // Find Name needs no glyph.
    QTest::mouseClick(cell(3), Qt::LeftButton, {}, QPoint(17, 17));
    ASSERT_EQ(testing_support::selectedCell(), 0);
    press(Qt::Key_F, ctrl);
    auto* findName = maindlg->findChild<TFindNameWindow*>();
    ASSERT_NE(findName, nullptr);
    EXPECT_TRUE(findName->isVisible());

    // The selector's choice is untouched.
    EXPECT_EQ(maindlg->ComboBox2->ItemIndex(), choice);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(CellMenuTest, CopyPathAndPictureAreThoseOfTheCell)
{
    Folder folder;
    folder.bitmap("Mixed Case.BMP", 16, 16);
    // A two-image glyph whose key colour (bottom left) is magenta: the
    // picture leaves those pixels transparent.
    const std::vector<std::uint8_t> index = {0, 1, 1, 0,  //
                                             1, 0, 0, 1,  //
                                             2, 1, 1, 2};
    folder.write("two.bmp", bmp::encode({4, 3, index, {0x000000, 0xFFFFFF, 0xFF00FF}}, bmp::Format::Bits24).bytes);
    show(folder);
    maindlg->ComboBox2->setItemIndex(2);  // "2"
    maindlg->ShowPage();

    pick(1, Qt::Key_P);
    EXPECT_EQ(Clipboard().asText(), folder.dir() + "Mixed Case.BMP");
    QTest::mouseClick(cell(1), Qt::LeftButton, {}, QPoint(17, 17));
    QTest::mouseClick(maindlg->SpeedButton15, Qt::LeftButton, {}, QPoint(19, 18));
    const std::string copied = Clipboard().asText();
    pick(1, Qt::Key_P);
    EXPECT_EQ(Clipboard().asText(), copied);

    for (bool disabledLook : {false, true}) {
        SCOPED_TRACE(disabledLook);
        if (disabledLook)
            QTest::mouseClick(maindlg->SpeedButton7, Qt::LeftButton, {}, QPoint(19, 18));
        pick(2, Qt::Key_C);
        const QImage image = Clipboard().image().convertToFormat(QImage::Format_ARGB32);
        const pixmoor::CellPicture expected =
            pixmoor::drawButtonCell(cell(2)->glyph(), 2, disabledLook ? pixmoor::ButtonLook::Disabled
                                                                      : pixmoor::ButtonLook::Up,
                                    false, 34, 34, buttonColors(cell(2)->palette()));
        ASSERT_EQ(image.size(), QSize(34, 34));
        int painted = 0;
        for (int y = 0; y < 34; ++y) {
            for (int x = 0; x < 34; ++x) {
                const auto colour = expected.at(x, y);
                const QRgb pixel = image.pixel(x, y);
                painted += colour ? 1 : 0;
                if (colour)
                    ASSERT_EQ(pixel, 0xFF000000u | *colour) << x << "," << y;
                else
                    ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y;
            }
        }
        EXPECT_GT(painted, 0);
        EXPECT_LT(painted, 6);  // the magenta ones are not among them
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// Names that try to be more than names reach the desktop as exactly that
// file: through xdg-open as a file URL, through another program's Exec line
// as one argument, and to the file manager as a file URL.
const std::vector<std::string> kHostileNames = {
    "-rf.bmp", " lead and trail .bmp", "quote\"'.bmp", "$(touch x).bmp", "line\nbreak.bmp", "\xff\xfe latin.bmp"};

TEST_F(CellMenuTest, OpenAndShowInFolderHandOverExactlyTheFile)
{
    Folder folder;
    for (const std::string& name : kHostileNames)
        folder.bitmap(name, 16, 16);
    XdgScope xdg(folder);
    recordDesktop();
    show(folder);
    ASSERT_EQ(maindlg->GlyphCount, int(kHostileNames.size()));

    const auto pathOf = [](const std::string& url) {
        return pixmoor::localPathOfUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
    };
    for (int i = 1; i <= maindlg->GlyphCount; ++i) {
        const std::string path = maindlg->CellPath(i);
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(path));

        // No rules at all: the desktop's opener decides.
        started.clear();
        pick(i, Qt::Key_O);
        ASSERT_EQ(started.size(), 1u);
        ASSERT_EQ(started[0].size(), 2u);
        EXPECT_EQ(started[0][0], "xdg-open");
        EXPECT_EQ(pathOf(started[0][1]), path);

        shownItems.clear();
        started.clear();
        pick(i, Qt::Key_F);
        ASSERT_EQ(shownItems.size(), 1u);
        EXPECT_EQ(pathOf(shownItems[0]), path);
        EXPECT_TRUE(started.empty());
        noFileManager();  // no file manager answered: the folder opens
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (Args{"xdg-open", pixmoor::fileUrl(folder.root).toString(QUrl::FullyEncoded).toStdString()}));

        // Dragged from the inspector, the glyph goes as the same file URL.
        InspectCell(*maindlg, i);
        ASSERT_NE(InspectorOf(*maindlg), nullptr);
        const std::unique_ptr<QMimeData> dragged(InspectorOf(*maindlg)->dragData());
        ASSERT_EQ(dragged->urls().size(), 1);
        const QByteArray encoded = dragged->urls()[0].toEncoded();
        EXPECT_TRUE(std::all_of(encoded.begin(), encoded.end(), [](char c) { return c > ' ' && c < 127; }));
        EXPECT_EQ(pixmoor::localPathOfUrl(dragged->urls()[0]), path);
    }

    // This program first for bitmaps: the next program opens the file, with
    // the file as one argument of its Exec line.
    folder.write("config/mimeapps.list",
                 "[Default Applications]\nimage/bmp=org.pixmoor.Pixmoor.desktop;missing.desktop\n"
                 "[Added Associations]\nimage/bmp=broken.desktop;viewer.desktop\n");
    folder.write("data/applications/org.pixmoor.Pixmoor.desktop", "[Desktop Entry]\nExec=pixmoor %f\n");
    folder.write("data/applications/broken.desktop", "[Desktop Entry]\nExec=viewer \"%f\n");
    folder.write("data/applications/viewer.desktop", "[Desktop Entry]\nExec=\"/opt/a viewer\" --view %f\n");
    for (int i = 1; i <= maindlg->GlyphCount; ++i) {
        started.clear();
        pick(i, Qt::Key_O);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (Args{"/opt/a viewer", "--view", maindlg->CellPath(i)}));
    }
    // And where there is none, the user is told.
    folder.write("config/mimeapps.list", "[Default Applications]\nimage/bmp=org.pixmoor.Pixmoor.desktop\n");
    started.clear();
    pick(1, Qt::Key_O);
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              "No other program is set to open " + maindlg->CellPath(1).substr(folder.dir().size()) + ".");
}

TEST_F(CellMenuTest, TheRealProgramGetsTheBytesAndNoShellRuns)
{
    Folder folder;
    for (const std::string& name : kHostileNames)
        folder.bitmap(name, 16, 16);
    XdgScope xdg(folder);
    testing_support::WorkingFolder here(folder.dir());
    // Stand-ins for xdg-open and a viewer, first in PATH, that write their
    // arguments, each ended by a zero byte, where the test reads them.
    folder.makeFolder("bin");
    const std::string script =
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
    for (const char* name : {"bin/xdg-open", "bin/viewer"}) {
        folder.write(name, script);
        std::filesystem::permissions(folder.at(name), std::filesystem::perms::owner_all);
    }
    setenv("PATH", (folder.at("bin") + ":/usr/bin:/bin").c_str(), 1);
    show(folder);

    const auto argumentsOf = [&](const std::string& program) -> std::optional<Args> {
        const std::string file = folder.at(program) + ".args";
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(file); }, 10000))
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::filesystem::remove(file);
        Args arguments;
        std::string all = bytes.str();
        for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(all.substr(start, end - start));
        return arguments;
    };
    for (int i = 1; i <= maindlg->GlyphCount; ++i) {
        const std::string path = maindlg->CellPath(i);
        SCOPED_TRACE(path);
        pick(i, Qt::Key_O);
        const auto opened = argumentsOf("bin/xdg-open");
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->size(), 1u);
        EXPECT_EQ(pixmoor::localPathOfUrl(QUrl::fromEncoded(QByteArray::fromStdString(opened->front()))), path);
    }
    folder.write("config/mimeapps.list",
                 "[Default Applications]\nimage/bmp=org.pixmoor.Pixmoor.desktop;viewer.desktop\n");
    folder.write("data/applications/org.pixmoor.Pixmoor.desktop", "[Desktop Entry]\nExec=pixmoor %f\n");
    folder.write("data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n");
    for (int i = 1; i <= maindlg->GlyphCount; ++i) {
        pick(i, Qt::Key_O);
        EXPECT_EQ(argumentsOf("bin/viewer"), (Args{maindlg->CellPath(i)}));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.at("x")));
    EXPECT_TRUE(recorder.boxes.empty());
}

}  // namespace
