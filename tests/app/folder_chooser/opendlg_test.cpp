// The folder chooser, opened by the main window's folder button and driven
// inside its modal loop by zero-delay timers: OK by the selector or by the
// directory list, the saved-folder edits, the ways out without a choice, the
// settings file each leaves behind, and folders that are gone; its frame;
// and names that are not UTF-8 or look like markup, from the settings file
// to the caption, the cells, the clipboard and the chooser's lists.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/folders.h"
#include "support/box_recorder.h"
#include "support/file_bytes.h"
#include "support/folder_tree.h"
#include "app/test_support.h"
#include "support/tooltip_probe.h"
#include "ui/text/clipboard.h"
#include "ui/files/file_control_support.h"
#include "ui/text/shown_text.h"

namespace {

using Strings = std::vector<std::string>;

// Text of the selector's fixed entry, which the tests expect as its last item. While it is chosen,
// OK takes the folder of the directory list.
const std::string kCD = "Current directory";

// Each test calls start() and then choose(), whose function works the chooser while it is open,
// and afterwards checks CurrentDir, SavedDirs, DirChosen and the settings file. Tests with a table
// call TearDown() and SetUp() at the end of each case, so a case meets a fresh tree and program,
// and the framework's own TearDown() clears the last set.
class OpendlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept before it is replaced below, as ExecutableFileName is a global that outlives the
        // test.
        previousProgram_ = ExecutableFileName;
        // A fresh tree each time, also for each case of a table; it puts the
        // working folder back when it goes.
        tree_ = std::make_unique<FolderTree>();
        // Within a table the fixture object stays the same from case to case, so boxes of the case
        // before have to be dropped by hand.
        boxes.boxes.clear();
        root = tree_->root;
        for (const char* name : {"app", "A", "B", "X"})
            makeFolder(name);
        // Only the folder is made, not a program file: the name is there so that the settings file
        // is looked for in "app", where iniPath() expects it. The lambda holds its own copy
        // because it is called after SetUp() has returned.
        const std::string program = at("app") + "/Pixmoor";
        ExecutableFileName = [program] { return program; };
    }

    void TearDown() override
    {
        // The program ends first, while its globals, its name and its folders are still there; the
        // tree goes last.
        app.reset();
        ExecutableFileName = previousProgram_;
        CurrentDir.clear();
        SavedDirs.clear();
        DirChosen = false;
        tree_.reset();
    }

    std::string at(const std::string& relative) const { return tree_->at(relative); }
    // Fits the program name given in SetUp(). A test that sets another ExecutableFileName has to
    // spell out its own settings path.
    std::string iniPath() const { return at("app/Pixmoor.Ini"); }
    void makeFolder(const std::string& relative) const { tree_->makeFolder(relative); }
    void bitmap(const std::string& relative) const { tree_->write(relative, testing_support::bmp24(16, 16)); }

    // Starts the program on the working folder `from`, with the settings
    // file holding `ini` unless it is empty, and shows the main window.
    void start(const std::string& ini, const std::string& from)
    {
        // Written before startProgram(), so that the program finds it as it starts. An empty `ini`
        // leaves no file, as on a first run.
        if (!ini.empty())
            testing_support::writeText(iniPath(), ini);
        // An ASSERT in this helper returns from start() alone: the calling test goes on after a
        // failure here.
        ASSERT_EQ(::chdir(from.c_str()), 0);
        // Cleared so that what these globals hold afterwards comes from this start and not from
        // the program run before it.
        CurrentDir.clear();
        SavedDirs.clear();
        DirChosen = false;
        testing_support::startProgram(app);
        maindlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(maindlg));
    }

    // Gives the whole file in the order the program writes it, since tests compare it with the
    // file byte for byte. For "/r/A/" and {"/r/X"} it ends in "CurrentDir=/r/A/", "[Saved Dirs]",
    // "DirCount=1", "Dir0=/r/X". The caller passes the current folder with its last separator and
    // saved folders without one.
    static std::string settings(const std::string& currentDir, const Strings& saved)
    {
        std::string ini = "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n[Preferences]\nNumGlyphs=0\nCurrentDir=" +
                          currentDir + "\n[Saved Dirs]\nDirCount=" + std::to_string(saved.size()) + "\n";
        for (std::size_t i = 0; i < saved.size(); ++i)
            ini += "Dir" + std::to_string(i) + "=" + saved[i] + "\n";
        return ini;
    }

    // Presses the folder button; `inside` runs in the chooser's modal loop
    // and ends by closing it. A chooser left open fails the test at once,
    // one that hangs fails it when the watchdog fires.
    void choose(const std::function<void()>& inside)
    {
        // Tells a chooser that did its checks from a click that opened nothing, where the checks
        // in `inside` would be skipped in silence.
        bool ran = false;
        // Set before the click because the click does not return until the chooser closes; the
        // timer then fires in the chooser's own loop.
        QTimer::singleShot(0, opendlg, [&] {
            ran = true;
            EXPECT_TRUE(opendlg->isVisible());
            inside();
            // An ASSERT that fails in `inside` leaves that function alone and skips its closing
            // step. Hiding the chooser here ends the modal loop, so the test can go on to report.
            if (opendlg->isVisible()) {
                ADD_FAILURE() << "the chooser was left open";
                opendlg->hide();
            }
        });
        // A local timer, so it is gone when choose() returns and cannot hide a later showing.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the chooser did not close";
            opendlg->hide();
        });
        watchdog.start(10000);
        // Blocks for the whole showing: the checks below, and those after choose() in a test, see
        // the state once the chooser has closed.
        QTest::mouseClick(maindlg->SpeedButton6, Qt::LeftButton, {}, QPoint(19, 18));
        EXPECT_TRUE(ran);
        EXPECT_FALSE(opendlg->isVisible());
    }

    static void click(TBitBtn* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
    // The button numbers do not follow their order on the form: 1 removes a folder, 2 is OK, 3
    // cancels and 4 saves a folder.
    static void ok() { click(opendlg->BitBtn2); }
    static void cancel() { click(opendlg->BitBtn3); }
    static void saveDir() { click(opendlg->BitBtn4); }
    static void removeDir() { click(opendlg->BitBtn1); }

    // What a pick in the drop-down does: the entry is chosen, then reported.
    static void pick(const std::string& text)
    {
        // FindString gives the last match, so picking kCD gets the fixed entry even when a saved
        // folder has the same name.
        int index = -1;
        ASSERT_TRUE(FindString(text, opendlg->ComboBox1->Items(), index)) << text;
        opendlg->ComboBox1->setItemIndex(index);
        // Qt sends activated for a user's choice and not for an index set in code, so it is sent
        // by hand.
        emit opendlg->ComboBox1->activated(index);
    }

    static void doubleClickLine(int row)
    {
        TDirectoryListBox* list = opendlg->DirectoryListBox1;
        // Brought into view first, since a click at the centre of a line scrolled out of sight
        // would land outside the viewport.
        list->scrollToItem(list->item(row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Walks the directory list to `path` by double-clicking its lines: the
    // line itself, a subfolder on the way, or else the parent.
    static void goTo(const std::string& path)
    {
        TDirectoryListBox* list = opendlg->DirectoryListBox1;
        // From "/r/A" to "/r/B" takes two rounds: B is not listed under A, so the first goes up to
        // "/r", and the second finds B among its subfolders. The bound of 64 stops a walk that
        // makes no headway, and the ASSERT below then reports it.
        for (int step = 0; step < 64 && list->Directory() != path; ++step) {
            int row = -1;
            int parent = -1;
            for (int i = 0; i < list->ItemCount(); ++i) {
                // An exact line wins over the other two choices. It may be a subfolder or a folder
                // above the current one, so "/" is reached in one step from any depth.
                if (list->ItemPath(i) == path)
                    row = i;
                // The line just before the current folder is its parent. At the file system's root
                // the current line is row 0, which gives -1, meaning no parent.
                if (list->ItemKind(i) == TFolderKind::Current)
                    parent = i - 1;
            }
            for (int i = 0; row < 0 && i < list->ItemCount(); ++i) {
                // The separator added to the line's path makes the match end at a whole name:
                // "/r/B" leads to "/r/B/abc" but not to "/r/Bc".
                if (list->ItemKind(i) == TFolderKind::Closed && path.rfind(list->ItemPath(i) + "/", 0) == 0)
                    row = i;
            }
            if (row < 0)
                row = parent;
            // Neither a way down nor a way up: the loop ends and the check after it fails.
            if (row < 0)
                break;
            doubleClickLine(row);
        }
        ASSERT_EQ(list->Directory(), path);
    }

    static Strings items() { return opendlg->ComboBox1->Items(); }
    static std::string caption() { return maindlg->windowTitle().toStdString(); }

    std::unique_ptr<TApplication> app;
    BoxRecorder boxes;
    std::string root;

private:
    std::unique_ptr<FolderTree> tree_;
    std::function<std::string()> previousProgram_;
};

// A match is exact in case, separators and spaces. AddIfMissing is run on the same cases because
// it follows the same rule: it appends a string that is not found and leaves a list with a match
// as it is, repeats included.
TEST(FindStringTest, GivesTheLastExactMatch)
{
    struct Case {
        std::string s;
        Strings list;
        bool found;
        int index;
    } cases[] = {
        {"/a", {}, false, -1},
        {"/a", {"/b", "/a"}, true, 1},
        {"/a", {"/a", "/b", "/a"}, true, 2},
        {"/a", {"/A", "/a/", " /a"}, false, -1},
        {"", {"", "/a"}, true, 0},
    };
    for (const Case& c : cases) {
        // A value that no case expects, so the -1 for a missing string is shown to be written by
        // FindString and not left over.
        int index = 99;
        EXPECT_EQ(FindString(c.s, c.list, index), c.found) << c.s;
        EXPECT_EQ(index, c.index) << c.s;
        Strings list = c.list;
        AddIfMissing(c.s, list);
        Strings expected = c.list;
        if (!c.found)
            expected.push_back(c.s);
        EXPECT_EQ(list, expected) << c.s;
    }
}

TEST_F(OpendlgTest, LayoutLinksAndTabOrder)
{
    start("", at("A"));
    // Read unshown: the controls showing it would make.
    opendlg->CreateControls();
    EXPECT_EQ(opendlg->windowTitle(), "Select Directory");
    EXPECT_EQ(opendlg->size(), QSize(551, 290));
    // Equal limits make the window's size fixed.
    EXPECT_EQ(opendlg->minimumSize(), opendlg->maximumSize());
    struct Place {
        QWidget* control;
        QRect geometry;
    } places[] = {
        {opendlg->DriveComboBox1, {208, 179, 235, 19}},   {opendlg->FileListBox1, {8, 19, 185, 261}},
        {opendlg->FilterComboBox1, {208, 219, 235, 21}},  {opendlg->ComboBox1, {208, 259, 235, 21}},
        {opendlg->BitBtn1, {456, 250, 89, 31}},           {opendlg->BitBtn2, {456, 19, 89, 31}},
        {opendlg->BitBtn3, {456, 51, 89, 31}},            {opendlg->BitBtn4, {456, 218, 89, 31}},
        {opendlg->DirectoryListBox1, {208, 19, 233, 142}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->metaObject()->className();
    struct Text {
        TLabel* label;
        QPoint at;
        std::string caption;
    } labels[] = {{opendlg->Label1, {8, 5}, "File List"},
                  {opendlg->Label2, {208, 5}, "Current &Directory"},
                  {opendlg->Label3, {208, 165}, "Dri&ve"},
                  {opendlg->Label4, {208, 205}, "&File List Filter"},
                  {opendlg->Label5, {208, 245}, "Sa&ved Dirs"}};
    for (const Text& t : labels) {
        EXPECT_EQ(t.label->pos(), t.at) << t.caption;
        EXPECT_EQ(t.label->Caption(), t.caption);
    }
    EXPECT_EQ(opendlg->BitBtn1->Caption(), "&Remove Dir");
    EXPECT_EQ(opendlg->BitBtn2->Caption(), "&OK");
    EXPECT_EQ(opendlg->BitBtn3->Caption(), "&Cancel");
    EXPECT_EQ(opendlg->BitBtn4->Caption(), "&Save Dir");
    EXPECT_EQ(opendlg->BitBtn2->Kind(), bkOK);
    EXPECT_EQ(opendlg->BitBtn3->Kind(), bkCancel);
    EXPECT_EQ(opendlg->BitBtn1->glyphImage(true).size(), QSize(16, 16));
    EXPECT_EQ(opendlg->BitBtn4->glyphImage(true).size(), QSize(20, 20));

    // Made on the working folder, the selector holding its one entry with
    // nothing chosen, the filter on bitmaps.
    EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("A"));
    EXPECT_EQ(opendlg->FileListBox1->Directory(), at("A"));
    // This link is what lets a picked drive move the directory list, as
    // ADrivePickedMovesTheDirectoryList checks in use.
    EXPECT_EQ(opendlg->DriveComboBox1->DirList(), opendlg->DirectoryListBox1);
    EXPECT_EQ(items(), Strings{kCD});
    EXPECT_EQ(opendlg->ComboBox1->Text(), "");
    EXPECT_EQ(opendlg->FilterComboBox1->ItemCount(), 2);
    EXPECT_EQ(opendlg->FilterComboBox1->Item(0), "Bitmaps (*.bmp)");
    EXPECT_EQ(opendlg->FileListBox1->Mask(), "*.bmp");

    std::vector<QWidget*> chain;
    // The focus chain is a ring that also holds widgets the Tab key passes over, so the walk keeps
    // those with the TabFocus bit and stops when it is back at its start. The limit of 20 ends it
    // if the start does not come round again. FileListBox1 is left out of the expected order: Tab
    // does not stop there.
    QWidget* w = opendlg->DirectoryListBox1;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != opendlg->DirectoryListBox1 && chain.size() < 20);
    EXPECT_EQ(chain, (std::vector<QWidget*>{opendlg->DirectoryListBox1, opendlg->DriveComboBox1,
                                            opendlg->FilterComboBox1, opendlg->ComboBox1, opendlg->BitBtn2,
                                            opendlg->BitBtn3, opendlg->BitBtn4, opendlg->BitBtn1}));
}

TEST_F(OpendlgTest, OkTakesThePickedSavedFolderElseTheDirectoryList)
{
    struct Case {
        const char* name;
        std::function<void()> steps;
        std::string chosen;  // relative to root; "/" for the file system's root
    } cases[] = {
        {"the directory list moved", [this] { goTo(at("B")); }, "B"},
        {"a saved folder picked, then the list moved",
         [this] {
             // The pick moves the list to X at once, but moving the list on to B does not undo the
             // pick: OK still takes X.
             pick(at("X"));
             EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("X"));
             goTo(at("B"));
         },
         "X"},
        {"a saved folder, then Current directory picked",
         [this] {
             pick(at("X"));
             // Picking the fixed entry leaves the list at X. It just hands the choice back to the
             // list, so the later move to B counts.
             pick(kCD);
             EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("X"));
             goTo(at("B"));
         },
         "B"},
        {"the root", [] { goTo("/"); }, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap("B/one.bmp");
        // The working folder is the root of the tree and not A, so a chooser that opens on A has
        // taken it from the settings file.
        start(settings(at("A") + "/", {at("X")}), root);
        choose([&] {
            EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("A"));
            EXPECT_EQ(opendlg->ComboBox1->Text(), kCD);
            c.steps();
            ok();
        });
        // One more separator after the folder, also after the root's own.
        const std::string expected = c.chosen == "/" ? "//" : at(c.chosen) + "/";
        EXPECT_TRUE(DirChosen);
        EXPECT_EQ(CurrentDir, expected);
        EXPECT_EQ(caption(), "Pixmoor!   [" + expected + "]");
        // B holds the one bitmap, so the count shows that the grid has read the chosen folder.
        EXPECT_EQ(maindlg->GlyphCount, c.chosen == "B" ? 1 : 0);
        EXPECT_EQ(maindlg->CurrentPage, 1);
        // OK writes the new folder and leaves the saved list as it was.
        EXPECT_EQ(readFile(iniPath()), settings(expected, {at("X")}));
        EXPECT_TRUE(boxes.boxes.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(OpendlgTest, EveryWayOutButOkLeavesFolderAndFileButKeepsTheSavedFolderEdits)
{
    struct Case {
        const char* name;
        std::function<void()> close;
        bool chosen;
    } cases[] = {
        {"Cancel", [] { cancel(); }, false},
        {"Escape", [] { QTest::keyClick(opendlg->DirectoryListBox1, Qt::Key_Escape); }, false},
        {"the close box", [] { opendlg->close(); }, false},
        {"Enter", [] { QTest::keyClick(opendlg->DirectoryListBox1, Qt::Key_Return); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap("B/one.bmp");
        const std::string ini = settings(at("A") + "/", {at("X")});
        start(ini, root);
        choose([&] {
            goTo(at("B"));
            // The saved folders go from {X} to {X, B} here and to {B} once X is removed. Picking X
            // moved the list, so the steps return to B afterwards; the removal put the selection
            // back on the fixed entry, and Enter therefore takes B.
            saveDir();
            pick(at("X"));
            removeDir();
            goTo(at("B"));
            opendlg->DirectoryListBox1->setFocus();
            c.close();
        });
        EXPECT_EQ(DirChosen, c.chosen);
        // The edits stay in memory however the chooser was closed, while the file below changes
        // after OK alone.
        EXPECT_EQ(SavedDirs, Strings{at("B")});
        // The working folder stays where the directory list was left.
        EXPECT_EQ(pixmoor::fs::workingFolder(), at("B"));
        if (c.chosen) {
            EXPECT_EQ(CurrentDir, at("B") + "/");
            EXPECT_EQ(maindlg->GlyphCount, 1);
            EXPECT_EQ(readFile(iniPath()), settings(at("B") + "/", {at("B")}));
        } else {
            EXPECT_EQ(CurrentDir, at("A") + "/");
            EXPECT_EQ(caption(), "Pixmoor!   [" + at("A") + "/]");
            EXPECT_EQ(maindlg->GlyphCount, 0);
            EXPECT_EQ(readFile(iniPath()), ini);
        }
        // The next showing lists the edits and goes back to CurrentDir.
        choose([&] {
            EXPECT_EQ(items(), (Strings{at("B"), kCD}));
            EXPECT_EQ(opendlg->ComboBox1->Text(), kCD);
            // Without OK the list returns to A, although the working folder was left at B: a
            // CurrentDir that is set comes first.
            EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), c.chosen ? at("B") : at("A"));
            cancel();
        });
        TearDown();
        SetUp();
    }
}

TEST_F(OpendlgTest, SaveDirAddsTheShownFolderOnceAndCaseMakesTwoFolders)
{
    makeFolder("B/Abc");
    makeFolder("B/abc");
    start(settings(at("A") + "/", {}), root);
    choose([&] {
        goTo(at("B/abc"));
        saveDir();
        // The second press finds the folder already saved and adds nothing.
        saveDir();
        EXPECT_EQ(SavedDirs, Strings{at("B/abc")});
        EXPECT_EQ(items(), (Strings{at("B/abc"), kCD}));
        goTo(at("B/Abc"));
        saveDir();
        goTo("/");
        saveDir();
        // Save Dir chooses nothing: the selection stays on its entry.
        EXPECT_EQ(opendlg->ComboBox1->Text(), kCD);
        EXPECT_EQ(SavedDirs, (Strings{at("B/abc"), at("B/Abc"), "/"}));
        // SavedDirs keeps the order of saving, while the selector shows the folders sorted with
        // the fixed entry at the end. "/" was saved last and is listed first; "abc" stays before
        // "Abc", which plain byte order would swap.
        EXPECT_EQ(items(), (Strings{"/", at("B/abc"), at("B/Abc"), kCD}));

        pick(at("B/abc"));
        removeDir();
        EXPECT_EQ(SavedDirs, (Strings{at("B/Abc"), "/"}));
        EXPECT_EQ(items(), (Strings{"/", at("B/Abc"), kCD}));
        EXPECT_EQ(opendlg->ComboBox1->Text(), kCD);
        // Removing a folder from the saved ones does not move the directory list away from it.
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("B/abc"));
        goTo("/");
        ok();
    });
    EXPECT_EQ(CurrentDir, "//");
    // The current folder gets its added separator even at the root, hence "//", whereas a saved
    // root is stored as plain "/".
    EXPECT_EQ(readFile(iniPath()), settings("//", {at("B/Abc"), "/"}));
    // Back on the root without an error, and the root saved as "/" is picked.
    choose([&] {
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), "/");
        goTo(at("A"));
        pick("/");
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), "/");
        ok();
    });
    EXPECT_EQ(CurrentDir, "//");
    EXPECT_TRUE(boxes.boxes.empty());
}

// With {X, B, X} saved and X picked, the entry at index 2 goes and {X, B} is left, shown sorted as
// {B, X} and the fixed entry. With the fixed entry chosen nothing is removed, even if a saved
// folder bears the same text: the last of the two equal entries is the chosen one.
TEST_F(OpendlgTest, RemoveDirDeletesTheLastCopyOfThePickedFolder)
{
    const std::string x = at("X"), b = at("B");
    struct Case {
        const char* name;
        Strings saved;
        std::string picked;  // empty: Current directory stays chosen
        Strings savedAfter, itemsAfter;
        int chosenAfter;
    } cases[] = {
        {"the same folder twice", {x, b, x}, x, {x, b}, {b, x, kCD}, 2},
        {"the last saved folder", {x}, x, {}, {kCD}, 0},
        {"Current directory chosen", {x}, "", {x}, {x, kCD}, 1},
        {"a saved folder named Current directory", {b, kCD}, "", {b, kCD}, {b, kCD, kCD}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ini = settings(at("A") + "/", c.saved);
        start(ini, root);
        choose([&] {
            if (!c.picked.empty())
                pick(c.picked);
            // Read after the pick, which may have moved the list, so that the check below is about
            // the removal alone.
            const std::string shown = opendlg->DirectoryListBox1->Directory();
            removeDir();
            EXPECT_EQ(SavedDirs, c.savedAfter);
            EXPECT_EQ(items(), c.itemsAfter);
            EXPECT_EQ(opendlg->ComboBox1->ItemIndex(), c.chosenAfter);
            EXPECT_EQ(opendlg->ComboBox1->Text(), kCD);
            EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), shown);
            cancel();
        });
        // Closed by Cancel, so the file still lists the folder that SavedDirs has lost.
        EXPECT_EQ(readFile(iniPath()), ini);
        TearDown();
        SetUp();
    }
}

// The grid is read again when the text of CurrentDir changes, not when the folder does. Stored as
// "A/", OK gives "A/" again and the grid stays; stored as "A", it becomes "A/" and the grid starts
// over at page 1.
TEST_F(OpendlgTest, OkWithNothingChangedWritesTheFileAndRedisplaysOnlyANewSpelling)
{
    struct Case {
        std::string stored;
        bool redisplayed;
    } cases[] = {{"/", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        bitmap("A/one.bmp");
        // NumGlyphs 2 is kept; the missing Version is written.
        start("[Program]\nProgramName=Pixmoor!\n[Preferences]\nNumGlyphs=2\nCurrentDir=" + at("A") + c.stored + "\n",
              root);
        // A mark: a page still at 3 after OK means the grid was not shown anew.
        maindlg->CurrentPage = 3;
        // Added after the program has read the folder, so a count of 2 shows a second reading and
        // a count of 1 shows none.
        bitmap("A/two.bmp");
        choose([] { ok(); });
        EXPECT_EQ(CurrentDir, at("A") + "/");
        EXPECT_EQ(caption(), "Pixmoor!   [" + at("A") + c.stored + (c.redisplayed ? "/" : "") + "]");
        EXPECT_EQ(maindlg->GlyphCount, c.redisplayed ? 2 : 1);
        EXPECT_EQ(maindlg->CurrentPage, c.redisplayed ? 1 : 3);
        EXPECT_EQ(readFile(iniPath()), "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n[Preferences]\nNumGlyphs=2\n"
                                       "CurrentDir=" + at("A") + "/\n[Saved Dirs]\nDirCount=0\n");
        TearDown();
        SetUp();
    }
}

TEST_F(OpendlgTest, AnEmptyCurrentDirOpensOnTheFolderLastShown)
{
    start("", at("A"));
    // What the file holds once the program has started, for comparison after Cancel.
    const std::string firstRun = readFile(iniPath());
    choose([&] {
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("A"));
        goTo(at("B"));
        cancel();
    });
    EXPECT_EQ(CurrentDir, "");
    // Moving the directory list moves the working folder too, and Cancel does not take it back.
    // With CurrentDir empty, the next showing therefore opens on B.
    EXPECT_EQ(pixmoor::fs::workingFolder(), at("B"));
    EXPECT_EQ(readFile(iniPath()), firstRun);
    choose([&] {
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("B"));
        ok();
    });
    EXPECT_EQ(CurrentDir, at("B") + "/");
    EXPECT_EQ(readFile(iniPath()), settings(at("B") + "/", {}));
}

TEST_F(OpendlgTest, AFolderThatIsGoneIsReportedAndTheDialogStillWorks)
{
    bitmap("X/one.bmp");
    start(settings(at("A") + "/", {at("gone")}), root);
    // The shown folder vanishes after an OK: the next showing reports it,
    // offers the saved folders, takes the folder shown on OK and writes
    // nothing on Cancel.
    choose([] { ok(); });
    // rmdir removes empty folders only, so A must get no bitmap in this test.
    ASSERT_EQ(::rmdir(at("A").c_str()), 0);
    const std::string written = readFile(iniPath());
    // Cancel comes first because it leaves CurrentDir on the missing A, so the second showing
    // meets the same error. After OK the folder would be X, and there would be nothing to report.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        boxes.boxes.clear();
        choose([&] {
            // The box was recorded before this function ran, so the error comes while the chooser
            // is opening.
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].kind, TMsgDlgType::mtError);
            EXPECT_EQ(boxes.boxes[0].title, "Pixmoor!");
            EXPECT_EQ(boxes.boxes[0].text, "File not found");
            EXPECT_EQ(items(), (Strings{at("gone"), kCD}));
            EXPECT_EQ(opendlg->ComboBox1->Text(), kCD);
            goTo(at("X"));
            confirm ? ok() : cancel();
        });
        EXPECT_EQ(DirChosen, confirm);
        EXPECT_EQ(CurrentDir, confirm ? at("X") + "/" : at("A") + "/");
        EXPECT_EQ(readFile(iniPath()), confirm ? settings(at("X") + "/", {at("gone")}) : written);
    }
    EXPECT_EQ(maindlg->GlyphCount, 1);

    // A saved folder that is gone: the list stays, the pick stands, and OK
    // takes it as picked.
    boxes.boxes.clear();
    choose([&] {
        pick(at("gone"));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "File not found");
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), at("X"));
        EXPECT_EQ(opendlg->FileListBox1->Directory(), at("X"));
        EXPECT_EQ(opendlg->ComboBox1->Text(), at("gone"));
        ok();
    });
    EXPECT_EQ(CurrentDir, at("gone") + "/");
    EXPECT_EQ(maindlg->GlyphCount, 0);
    // The pick could not move the list, so the working folder stays at X while CurrentDir names
    // the missing folder.
    EXPECT_EQ(pixmoor::fs::workingFolder(), at("X"));
}

TEST_F(OpendlgTest, ADrivePickedMovesTheDirectoryList)
{
    const std::string mount = at("B");
    // In place before start(), so that the drives come from this list and not from the machine
    // that runs the test.
    const DriveSourceScope scope([mount] {
        return std::vector<pixmoor::fs::DriveInfo>{{"/", "", pixmoor::fs::DriveKind::Fixed},
                                                   {mount, "glyphs", pixmoor::fs::DriveKind::Removable}};
    });
    start(settings(at("A") + "/", {}), root);
    choose([&] {
        TDriveComboBox* drives = opendlg->DriveComboBox1;
        EXPECT_EQ(drives->Drive(), "/");
        // Finds the row of the drive without relying on the order in which the two are listed.
        const int index = drives->ItemDrive(0) == mount ? 0 : 1;
        ASSERT_EQ(drives->ItemDrive(index), mount);
        // The label is given as "glyphs" and shown in capitals.
        EXPECT_EQ(drives->ItemText(index), mount + " [GLYPHS]");
        drives->setCurrentIndex(index);
        emit drives->activated(index);
        EXPECT_EQ(opendlg->DirectoryListBox1->Directory(), mount);
        // B lies under "/" as well, but the drive shown is the one mounted nearest to the folder.
        EXPECT_EQ(drives->Drive(), mount);
        ok();
    });
    EXPECT_EQ(CurrentDir, mount + "/");
}

TEST_F(OpendlgTest, TheChooserIsAFixedDialogOfTheMainWindowAndTheAboutBoxKeepsItsFrame)
{
    start("", at("A"));
    choose([] {
        // Close box only: a chooser that could be minimised on its own would
        // leave a main window that takes no input.
        const Qt::WindowFlags flags = opendlg->windowFlags();
        // Compared whole and not as a single bit: Qt::Dialog contains the bit of Qt::Window, so a
        // bit test could not tell the two apart.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);  // else the frame has every box
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        ASSERT_NE(opendlg->windowHandle(), nullptr);
        EXPECT_EQ(opendlg->windowHandle()->transientParent(), maindlg->windowHandle());
        EXPECT_EQ(opendlg->DriveComboBox1->ItemHeight(), 13);
        EXPECT_EQ(opendlg->FilterComboBox1->ItemHeight(), 13);
        EXPECT_EQ(opendlg->ComboBox1->ItemHeight(), 13);
        cancel();
    });
    // ShowModal() blocks as the chooser does, so the timer that closes the box is set before it.
    QTimer::singleShot(0, aboutdlg, [] {
        const Qt::WindowFlags flags = aboutdlg->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
        EXPECT_FALSE(flags & Qt::CustomizeWindowHint);
        aboutdlg->close();
    });
    aboutdlg->ShowModal();
}

TEST_F(OpendlgTest, NamesReachTheScreenAsTextAndTheClipboardAsBytes)
{
    // The program and the glyphs in folders whose names are not UTF-8; the
    // glyphs' names not UTF-8 or looking like markup.
    makeFolder("app\xff");
    // The byte 0xff does not occur in UTF-8 text, so this name cannot pass through a UTF-8 string
    // unchanged.
    const std::string program = at("app\xff") + "/Pixmoor";
    ExecutableFileName = [program] { return program; };
    // The byte 0xe9 is an e with an acute accent in Latin-1, which is how the checks below expect
    // it on the screen. A \x escape takes in every hex digit that follows, so such a name must not
    // go on with one right after the byte.
    const std::string folder = "caf\xe9 <i>";
    makeFolder(folder);
    for (const char* name : {"<u>under.bmp", "caf\xe9.bmp", "plain.bmp"})
        bitmap(folder + "/" + name);
    testing_support::writeText(at("app\xff/Pixmoor.Ini"), settings(at(folder) + "/", {}));
    // Empty because the settings file was written just above: start() would put it in "app", not
    // beside this test's program.
    start("", root);
    ASSERT_EQ(maindlg->AppDir, at("app\xff") + "/");
    ASSERT_EQ(CurrentDir, at(folder) + "/");

    const QString shownFolder = pixmoor::shownText(at(folder));
    EXPECT_TRUE(shownFolder.endsWith(QString::fromUtf8("caf\u00e9 <i>")));
    EXPECT_EQ(maindlg->windowHandle()->title(), "Pixmoor!   [" + shownFolder + "/]");

    struct Cell {
        int index;
        QString toolTip;
        std::string name;
    } const cells[] = {{1, QStringLiteral("<u>under.bmp"), "<u>under.bmp"},
                       {2, QString::fromUtf8("caf\u00e9.bmp"), "caf\xe9.bmp"},
                       {3, QStringLiteral("plain.bmp"), "plain.bmp"}};
    for (const Cell& c : cells) {
        // The table counts cells from 1, the vector from 0.
        TSpeedButton* cell = maindlg->GlyphButtons[std::size_t(c.index - 1)];
        EXPECT_EQ(toolTipShownFor(cell, QPoint(17, 17)), c.toolTip) << c.name;
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(17, 17));
        // The click before selects the glyph, and this button copies its full path to the
        // clipboard.
        QTest::mouseClick(maindlg->SpeedButton15, Qt::LeftButton, {}, QPoint(19, 18));
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        // Exactly the path's bytes, the ones that open the file; no UTF-8
        // text is claimed for bytes that are none.
        EXPECT_EQ(copied->data("text/plain").toStdString(), at(folder) + "/" + c.name) << c.name;
        EXPECT_EQ(copied->formats(), QStringList{"text/plain"}) << c.name;
        EXPECT_TRUE(std::filesystem::exists(Clipboard().asText())) << c.name;
    }

    // The folder as the chooser lists it, and once picked, as the caption
    // shows it again.
    choose([&] {
        goTo(at(folder));
        const TDirectoryListBox* list = opendlg->DirectoryListBox1;
        // After goTo() the current row is the folder itself. ItemText gives its name as bytes,
        // while the widget's item holds the text made for the screen, so the two differ here.
        const int current = list->currentRow();
        EXPECT_EQ(list->ItemText(current), folder);
        EXPECT_EQ(list->item(current)->text(), QString::fromUtf8("caf\u00e9 <i>"));
        saveDir();
        int saved = -1;
        // The search is by bytes. Its index is then used on the widget, so Items() and the shown
        // rows must be in the same order.
        ASSERT_TRUE(FindString(at(folder), items(), saved));
        EXPECT_EQ(opendlg->ComboBox1->itemText(saved), shownFolder);
        ok();
    });
    EXPECT_EQ(CurrentDir, at(folder) + "/");
    // The bytes have gone from the file through the list and the selector and back into the file
    // unchanged.
    EXPECT_EQ(readFile(at("app\xff/Pixmoor.Ini")), settings(at(folder) + "/", {at(folder)}));
}

}  // namespace
