// The folder at a glance on the real windows: "Find Duplicates" and "Check
// Folder" from the grid's menus by their letters, their results in
// catalogue order gone to with the keyboard as a click would, what
// assistive technology reads and is told, results that say so once the grid
// shows another folder, a Cancel that is done while the job's thread is
// still held at a file, and a main window closed under a running job.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "app/folder_check/FolderCheckCommands.h"
#include "app/folder_check/FolderCheckWindow.h"
#include "app/test_support.h"
#include "support/accessible_events.h"
#include "support/box_recorder.h"
#include "ui/forms/progress_task.h"

// Texts print as text when a test fails.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing_support::Folder;
using testing_support::selectedCell;

// A 16 x 16 glyph: a black dot at (x, y) on its key colour.
std::vector<std::uint8_t> dotFile(int x, int y, pixmoor::Rgb key, bmp::Format format, int height = 16)
{
    bmp::Picture picture{16, height, std::vector<std::uint8_t>(std::size_t(16 * height), 0), {key, 0}};
    picture.index[std::size_t(y * 16 + x)] = 1;
    return bmp::encode(picture, format).bytes;
}

QStringList lines(QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        out << item->text(0);
        for (int j = 0; j < item->childCount(); ++j)
            out << "  " + item->child(j)->text(0);
    }
    return out;
}

class FolderCheckTest : public testing_support::ShownProgramTest {
protected:
    // g000.bmp to g099.bmp, each with a dot of its own but g095, which is
    // g005 in 8 bits, then tall.bmp (entry 101, narrower than high) and
    // zz-five.bmp (entry 102), g005 on another key colour.
    void SetUp() override
    {
        ShownProgramTest::SetUp();
        for (int i = 0; i < 100; ++i) {
            const int dot = i == 95 ? 5 : i;
            folder.write("g" + std::to_string(1000 + i).substr(1) + ".bmp",
                         dotFile(dot % 16, dot / 16, pixmoor::rgb(255, 0, 255),
                                 i == 95 ? bmp::Format::Bits8 : bmp::Format::Bits24));
        }
        folder.write("tall.bmp", dotFile(3, 3, pixmoor::rgb(255, 0, 255), bmp::Format::Bits24, 32));
        folder.write("zz-five.bmp", dotFile(5, 0, pixmoor::rgb(0, 255, 255), bmp::Format::Rle8));
        show(folder.dir());
    }
    void TearDown() override
    {
        // A job still held goes on, and ends with the windows, before the
        // hold goes.
        try {
            release.set_value();
        } catch (const std::future_error&) {
        }
        ShownProgramTest::TearDown();
        TaskStep = nullptr;
    }

    static void show(const std::string& dir)
    {
        CurrentDir = dir;
        maindlg->ComboBox2->setItemIndex(0);
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
    }

    // Presses `letter` in the menu of `target` (a cell, or 0 for the grid's
    // panel); the menu's items.
    static QStringList fromMenu(int target, Qt::Key letter)
    {
        return testing_support::withCellMenu(target, [letter](QMenu* menu) { QTest::keyClick(menu, letter); });
    }

    static bool waitDone(TFolderCheckWindow* window)
    {
        return QTest::qWaitFor([window] { return !window->Running(); }, 30000);
    }

    // Holds the next job at its sixth file until released; furthest is the
    // most files it has done.
    void holdAtTheSixthFile()
    {
        std::shared_future<void> held = release.get_future().share();
        TaskStep = [held, this](std::size_t done) {
            furthest = std::max(furthest.load(), done);
            if (done == 5)
                held.wait_for(std::chrono::seconds(30));
        };
    }
    static bool heldAtTheSixthFile(TFolderCheckWindow* window)
    {
        return QTest::qWaitFor([&] { return window->Progress->value() == 5; }, 10000);
    }

    Folder folder;
    BoxRecorder recorder;
    std::promise<void> release;
    std::atomic<std::size_t> furthest{0};
};

TEST_F(FolderCheckTest, DuplicatesFromThePanelsMenuGoToTheirGlyphs)
{
    AccessibleEvents told;
    const QStringList items = fromMenu(0, Qt::Key_D);
    EXPECT_TRUE(items.contains("Find &Duplicates") && items.contains("Chec&k Folder")) << items.join(',').toStdString();
    TFolderCheckWindow* window = DuplicatesWindowOf(*maindlg);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitDone(window)) << window->Count->text().toStdString();

    EXPECT_EQ(lines(window->Results), (QStringList{"Group 1: 3 glyphs", "  g005.bmp", "  g095.bmp", "  zz-five.bmp"}));
    const QString count = "1 group of duplicates, 3 glyphs in all, among 102 glyphs.";
    EXPECT_EQ(window->Count->text(), count);
    EXPECT_FALSE(window->Progress->isVisible());
    EXPECT_FALSE(window->CancelButton->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not modal";

    // Read and told as assistive technology reads them.
    const auto nameOf = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(window), "Find Duplicates");
    EXPECT_EQ(nameOf(window->Results), "Duplicate glyphs");
    EXPECT_EQ(nameOf(window->Count), count);
    EXPECT_TRUE(told.heardName("Looking for duplicates among 102 glyphs...")) << told.all();
    EXPECT_TRUE(told.heardName(count.toStdString())) << told.all();

    // The keyboard is on the results, at the group; each glyph is gone to
    // with Enter, on its page, its cell selected.
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::focusWidget() == window->Results; }, 5000));
    struct Step {
        int downs;
        int page, cell;
    } steps[] = {{1, 1, 6}, {2, 2, 12}, {0, 2, 12}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.downs; ++i)
            QTest::keyClick(window->Results, Qt::Key_Down);
        QTest::keyClick(window->Results, Qt::Key_Return);
        EXPECT_EQ(maindlg->CurrentPage, step.page);
        EXPECT_EQ(selectedCell(), step.cell);
    }
    // Enter on the group goes to its first glyph.
    QTest::keyClick(window->Results, Qt::Key_Home);
    QTest::keyClick(window->Results, Qt::Key_Return);
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(selectedCell(), 6);

    QTest::keyClick(window->Results, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(FolderCheckTest, TheCheckFromACellsMenuFollowsTheFolderItWasMadeFor)
{
    const QStringList items = fromMenu(3, Qt::Key_K);
    ASSERT_FALSE(items.isEmpty());
    TFolderCheckWindow* window = CheckWindowOf(*maindlg);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitDone(window)) << window->Count->text().toStdString();
    EXPECT_EQ(lines(window->Results),
              QStringList{"tall.bmp: is narrower than high (16 x 32): \"Auto\" finds no image in it, so its cell keeps "
                          "the image count of the glyph it showed before"});
    EXPECT_EQ(window->Count->text(), "1 finding in 1 of the 102 glyphs.");
    EXPECT_EQ(window->Place->text(), QString::fromStdString(folder.dir()) + ", with \"# Glyphs\" at Auto.");
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::focusWidget() == window->Results; }, 5000));
    QTest::keyClick(window->Results, Qt::Key_Return);
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 11);

    // The grid cuts the glyphs otherwise: the results say so, and still go.
    maindlg->ComboBox2->setItemIndex(1);
    emit maindlg->ComboBox2->activated(1);
    EXPECT_EQ(window->Place->text(),
              QString::fromStdString(folder.dir()) + ", with \"# Glyphs\" at Auto: the grid now cuts the glyphs otherwise.");
    maindlg->ComboBox2->setItemIndex(0);

    // Another folder in the grid: the results are of the first, and going
    // to one would select the wrong glyph, so nothing moves.
    AccessibleEvents told;
    Folder other;
    other.write("a.bmp", dotFile(1, 1, pixmoor::rgb(255, 0, 255), bmp::Format::Bits24));
    show(other.dir());
    QTest::keyClick(window->Results, Qt::Key_Return);
    const QString moved = "The grid now shows another folder: these results are of " +
                          QString::fromStdString(folder.dir()) + ".";
    EXPECT_EQ(window->Place->text(), moved);
    EXPECT_TRUE(told.heardName(moved.toStdString())) << told.all();
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(selectedCell(), 0);

    // Run again, it checks the folder shown.
    CheckFolder(*maindlg);
    ASSERT_TRUE(waitDone(window));
    EXPECT_EQ(window->Count->text(), "Nothing found in the 1 glyph.");
    EXPECT_EQ(lines(window->Results), QStringList{});
    EXPECT_EQ(maindlg->findChildren<TFolderCheckWindow*>().size(), 1u) << "one check window";
    EXPECT_TRUE(recorder.boxes.empty());
}

// A job held at its sixth file: Cancel closes the window and ends the
// command while the job's thread is still held, so the window's thread
// waited for nothing; released, the thread ends by itself.
TEST_F(FolderCheckTest, CancelIsDoneWhileTheJobIsStillHeld)
{
    holdAtTheSixthFile();
    FindDuplicates(*maindlg);
    TFolderCheckWindow* window = DuplicatesWindowOf(*maindlg);
    ASSERT_TRUE(heldAtTheSixthFile(window)) << "progress " << window->Progress->value();
    EXPECT_TRUE(window->Progress->isVisible());
    EXPECT_EQ(window->Progress->maximum(), 102);
    EXPECT_TRUE(window->CancelButton->isVisible());
    EXPECT_FALSE(window->Results->isEnabled());

    QTest::mouseClick(window->CancelButton, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Running());
    EXPECT_TRUE(window->task().busy()) << "the job's thread is still at its sixth file";
    EXPECT_EQ(furthest.load(), 5u);

    release.set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->task().busy(); }, 30000));
    EXPECT_EQ(furthest.load(), 5u) << "the job went no further than the file it was held at";
    EXPECT_EQ(window->Results->topLevelItemCount(), 0);
    EXPECT_EQ(selectedCell(), 0);
    EXPECT_TRUE(recorder.boxes.empty());
}

// The grid showing the working folder (an empty CurrentDir), which the
// folder chooser moves while the job runs: the job reads on where it began.
TEST_F(FolderCheckTest, TheWorkingFolderIsReadWhereItWasWhenTheJobBegan)
{
    testing_support::WorkingFolder here(folder.dir());
    show("");
    holdAtTheSixthFile();
    CheckFolder(*maindlg);
    TFolderCheckWindow* window = CheckWindowOf(*maindlg);
    ASSERT_TRUE(heldAtTheSixthFile(window)) << "progress " << window->Progress->value();
    Folder elsewhere;
    testing_support::WorkingFolder moved(elsewhere.dir());
    release.set_value();
    ASSERT_TRUE(waitDone(window));
    EXPECT_EQ(window->Count->text(), "1 finding in 1 of the 102 glyphs.");
    EXPECT_EQ(window->Place->text(), QString::fromStdString(folder.root) + "/, with \"# Glyphs\" at Auto.");
}

TEST_F(FolderCheckTest, ClosingTheMainWindowEndsARunningJob)
{
    holdAtTheSixthFile();
    CheckFolder(*maindlg);
    TFolderCheckWindow* window = CheckWindowOf(*maindlg);
    ASSERT_TRUE(heldAtTheSixthFile(window)) << "progress " << window->Progress->value();
    maindlg->close();
    EXPECT_FALSE(window->Running());
    EXPECT_FALSE(window->isVisible());
    release.set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->task().busy(); }, 30000));
    EXPECT_EQ(furthest.load(), 5u);
}

}  // namespace
