// The main window's command bar: paging with the last-page rule, the
// disabled-look toggle, copying the selected glyph's full path, the held
// window size and the caption. Driven by clicks on the real buttons.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "support/box_recorder.h"
#include "app/main_window/CellMenu.h"
#include "app/test_support.h"
#include "ui/text/clipboard.h"

namespace {

using testing_support::Folder;

class CommandsTest : public testing_support::ShownProgramTest {
protected:
    static void press(TSpeedButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(19, 18)); }
    void select(int i) { QTest::mouseClick(cell(i), Qt::LeftButton, {}, QPoint(17, 17)); }
    int shownCells() const
    {
        int n = 0;
        for (int i = 1; i <= 90; ++i)
            n += shown(i) ? 1 : 0;
        return n;
    }

    BoxRecorder recorder;
};

TEST_F(CommandsTest, PagingKeepsToTheCatalogue)
{
    struct Case {
        int names, lastPage, cellsOnLastPage;
    } cases[] = {{0, 1, 0}, {90, 1, 90}, {91, 2, 1}, {180, 2, 90}, {10000, 112, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Folder folder;
        showFolderOf(folder, c.names);
        ASSERT_EQ(maindlg->GlyphCount, c.names);
        EXPECT_EQ(maindlg->LastPage(), c.lastPage);

        // First and previous on page 1 change nothing and show nothing
        // again: the selection and the disabled look stay.
        if (c.names > 0)
            select(3);
        press(maindlg->SpeedButton7);
        for (TSpeedButton* b : {maindlg->SpeedButton1, maindlg->SpeedButton2}) {
            press(b);
            EXPECT_EQ(maindlg->CurrentPage, 1);
            EXPECT_EQ(cell(3)->down(), c.names > 0);
            EXPECT_EQ(cell(1)->isEnabled(), c.names == 0);
        }
        press(maindlg->SpeedButton7);

        press(maindlg->SpeedButton3);
        EXPECT_EQ(maindlg->CurrentPage, std::min(2, c.lastPage));
        press(maindlg->SpeedButton4);
        EXPECT_EQ(maindlg->CurrentPage, c.lastPage);
        EXPECT_EQ(shownCells(), c.cellsOnLastPage);
        press(maindlg->SpeedButton3);
        EXPECT_EQ(maindlg->CurrentPage, c.lastPage);
        press(maindlg->SpeedButton2);
        EXPECT_EQ(maindlg->CurrentPage, std::max(1, c.lastPage - 1));
        press(maindlg->SpeedButton1);
        EXPECT_EQ(maindlg->CurrentPage, 1);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(CommandsTest, APageChangeEndsSelectionAndDisabledLook)
{
    Folder folder;
    showFolderOf(folder, 91);
    select(5);
    press(maindlg->SpeedButton7);
    press(maindlg->SpeedButton3);
    EXPECT_TRUE(cell(1)->isEnabled());
    EXPECT_FALSE(cell(1)->down());
    press(maindlg->SpeedButton15);
    ASSERT_EQ(recorder.boxes.size(), 1u);
}

TEST_F(CommandsTest, ToggleFollowsCellOneAndKeepsTheSelection)
{
    Folder folder;
    showFolderOf(folder, 90);
    select(7);
    press(maindlg->SpeedButton7);
    for (int i = 1; i <= 90; ++i)
        ASSERT_FALSE(cell(i)->isEnabled()) << i;
    // A disabled cell ignores the mouse.
    select(8);
    EXPECT_FALSE(cell(8)->down());
    press(maindlg->SpeedButton7);
    for (int i = 1; i <= 90; ++i)
        ASSERT_TRUE(cell(i)->isEnabled()) << i;
    EXPECT_TRUE(cell(7)->down());
    press(maindlg->SpeedButton15);
    EXPECT_EQ(Clipboard().asText(), folder.dir() + "g00006.bmp");
}

TEST_F(CommandsTest, ToggleOnAnEmptyCatalogueSwitchesHiddenCells)
{
    Folder folder;
    showFolderOf(folder, 0);
    press(maindlg->SpeedButton7);
    for (int i = 1; i <= 90; ++i) {
        EXPECT_TRUE(cell(i)->isEnabled()) << i;
        EXPECT_FALSE(shown(i)) << i;
    }
    press(maindlg->SpeedButton7);
    EXPECT_FALSE(cell(90)->isEnabled());
}

// Always the full path, which opens the file from any program: CurrentDir
// as stored when it is absolute, else the working folder in front of it (an
// empty CurrentDir stands for the working folder).
TEST_F(CommandsTest, CopyPutsTheFullPathThatOpensTheFile)
{
    Folder folder;
    folder.makeFolder("glyphs");
    const std::string glyphs = folder.at("glyphs") + "/";
    folder.bitmap("glyphs/Mixed Case.BMP", 16, 16);
    folder.bitmap("glyphs/plain.bmp", 16, 16);
    struct Case {
        std::string currentDir, workingFolder;
    } cases[] = {{glyphs, folder.dir()}, {"", glyphs}, {"glyphs/", folder.dir()}};
    const std::string expected = glyphs + "Mixed Case.BMP";
    for (const Case& c : cases) {
        SCOPED_TRACE("CurrentDir '" + c.currentDir + "' in " + c.workingFolder);
        testing_support::WorkingFolder here(c.workingFolder);
        CurrentDir = c.currentDir;
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
        ASSERT_EQ(cell(1)->hint(), "mixed case.bmp");
        select(1);
        press(maindlg->SpeedButton15);
        EXPECT_EQ(Clipboard().asText(), expected);
        EXPECT_TRUE(std::filesystem::exists(Clipboard().asText()));
        // Only text goes on the clipboard: the bytes, and as they are UTF-8,
        // the same bytes as UTF-8 text.
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        EXPECT_EQ(copied->formats(), (QStringList{"text/plain", "text/plain;charset=utf-8"}));
        EXPECT_EQ(copied->data("text/plain;charset=utf-8").toStdString(), expected);
        EXPECT_EQ(copied->text().toStdString(), expected);
        EXPECT_TRUE(cell(1)->down());
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// The menu entry starts the program in a folder of glyphs with no folder in
// the settings: the button, the cells' menu and its shortcut all copy the
// full path, and the caption and the settings file keep the empty folder.
TEST_F(CommandsTest, AStartWithNoFolderInTheSettingsCopiesTheFullPath)
{
    Folder folder;
    folder.bitmap("arrow-left-2.bmp", 16, 16);
    folder.bitmap("Gear.BMP", 16, 16);
    const std::string settings = maindlg->SettingsFile;
    app.reset();
    std::filesystem::remove(settings);
    testing_support::WorkingFolder here(folder.dir());
    testing_support::startProgram(app);
    maindlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(maindlg));
    QApplication::setActiveWindow(maindlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(maindlg));
    ASSERT_EQ(CurrentDir, "");
    ASSERT_EQ(maindlg->GlyphCount, 2);

    const auto copyPathItem = [](QMenu& menu) {
        PopulateCellMenu(menu, *maindlg, 2);
        for (QAction* action : menu.actions())
            if (action->text() == "Copy &Path")
                return action;
        return static_cast<QAction*>(nullptr);
    };
    const std::function<void()> copies[] = {
        [this] { press(maindlg->SpeedButton15); },
        [&] {
            QMenu menu;
            QAction* item = copyPathItem(menu);
            ASSERT_NE(item, nullptr);
            item->trigger();
        },
        [] { QTest::keyClick(maindlg->ComboBox2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); },
    };
    select(2);
    for (const auto& copy : copies) {
        Clipboard().setAsText("before");
        copy();
        EXPECT_EQ(Clipboard().asText(), folder.dir() + "Gear.BMP");
    }
    EXPECT_EQ(maindlg->windowTitle(), "Pixmoor!   []");
    TProfile stored;
    stored.setDefaultText("nada");
    stored.setFileName(settings);
    stored.setSection("Preferences");
    stored.setEntry("CurrentDir");
    EXPECT_EQ(stored.text(), "");
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(CommandsTest, CopyWithoutSelectionWarnsAndLeavesTheClipboard)
{
    Folder folder;
    showFolderOf(folder, 3);
    Clipboard().setAsText("before");
    press(maindlg->SpeedButton15);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].kind, TMsgDlgType::mtWarning);
    EXPECT_EQ(recorder.boxes[0].title, "Warning");
    EXPECT_EQ(recorder.boxes[0].text, "You must select a glyph before it can be copied to the clipboard.");
    EXPECT_EQ(Clipboard().asText(), "before");
}

TEST_F(CommandsTest, WindowHoldsItsSizeAndShowsTheFolder)
{
    for (QSize size : {QSize(800, 600), QSize(100, 50), QSize(553, 300)}) {
        maindlg->resize(size);
        EXPECT_EQ(maindlg->size(), QSize(553, 284));
    }
    // A first run leaves CurrentDir empty.
    EXPECT_EQ(maindlg->windowTitle(), "Pixmoor!   []");
    struct Place {
        TSpeedButton* button;
        int left;
    } places[] = {{maindlg->SpeedButton1, 8},   {maindlg->SpeedButton2, 48},  {maindlg->SpeedButton3, 88},
                  {maindlg->SpeedButton4, 128}, {maindlg->SpeedButton15, 280}, {maindlg->SpeedButton6, 352},
                  {maindlg->SpeedButton7, 392}, {maindlg->SpeedButton8, 469}, {maindlg->SpeedButton9, 509}};
    for (const Place& p : places) {
        EXPECT_EQ(p.button->geometry(), QRect(p.left, 240, 39, 36));
        EXPECT_EQ(p.button->glyph().width, 32);
        EXPECT_EQ(p.button->groupIndex(), 0);
        EXPECT_EQ(p.button->focusPolicy(), Qt::NoFocus);
    }
}

// The classic window's keyboard stays as it was with the cells' menu and
// its shortcuts added: only the selector takes the focus, Tab and Shift+Tab
// never move it away, and every key the window binds holds Ctrl, which the
// selector's keys, Tab and the menu keys do not.
TEST_F(CommandsTest, OnlyTheSelectorTakesTheFocusAndTabKeepsItThere)
{
    Folder folder;
    showFolderOf(folder, 3);
    select(2);
    QApplication::setActiveWindow(maindlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(maindlg));
    ASSERT_EQ(QApplication::focusWidget(), maindlg->ComboBox2);
    for (QWidget* child : maindlg->findChildren<QWidget*>()) {
        if (child != maindlg->ComboBox2 && !maindlg->ComboBox2->isAncestorOf(child)) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
        }
    }
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            ASSERT_EQ(QApplication::focusWidget(), maindlg->ComboBox2) << "Tab " << i << " with " << modifiers;
        }
    }
    for (const QShortcut* shortcut : maindlg->findChildren<QShortcut*>()) {
        ASSERT_FALSE(shortcut->key().isEmpty());
        EXPECT_TRUE(shortcut->key()[0].keyboardModifiers() & Qt::ControlModifier) << shortcut->key().toString().toStdString();
    }
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_TRUE(cell(2)->down());
}

TEST_F(CommandsTest, ExitClosesTheMainWindow)
{
    press(maindlg->SpeedButton9);
    EXPECT_FALSE(maindlg->isVisible());
    EXPECT_TRUE(app->Terminated());
}

}  // namespace
