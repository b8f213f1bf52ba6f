// The find commands on the real window: pictures made from known glyphs put
// on the clipboard, each with the page and cell the command goes to, best
// first, and the window that lists them driven by keys; a long search with
// its progress box, cancelled without the window waiting for the search's
// thread, and one ended by a close of the main window; and the find window
// driven by keys and clicks, with a table of texts and the cells they go
// to, its "no match" read by a screen reader.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QScreen>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/find/FindCommands.h"
#include "app/find/FindNameWindow.h"
#include "support/accessible_events.h"
#include "support/box_recorder.h"
#include "support/glyph_art.h"
#include "support/progress_box.h"
#include "support/search_art.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;

using search_art::art;
using search_art::kArrow;
using search_art::kDisk;
using testing_support::selectedCell;
using testing_support::withCellMenu;

// A 24-bit bitmap file of the picture.
std::vector<std::uint8_t> fileOf(const pixmoor::Bitmap& b)
{
    bmp::Picture picture{b.width, b.height, {}, {}};
    for (pixmoor::Rgb p : b.pixels) {
        auto at = std::find(picture.palette.begin(), picture.palette.end(), p);
        if (at == picture.palette.end())
            at = picture.palette.insert(at, p);
        picture.index.push_back(std::uint8_t(at - picture.palette.begin()));
    }
    return bmp::encode(picture, bmp::Format::Bits24).bytes;
}

QImage imageOf(const pixmoor::Bitmap& b, int scale = 1)
{
    QImage image(b.width * scale, b.height * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | b.at(x / scale, y / scale));
    return image;
}

// The disk and the arrow on another face: a toolbar.
const std::vector<std::string> kToolbar = {
    "GGGGGGGGGGGGGG",
    "GGkkkkGGGGkGGG",
    "GGkwwkGGGkwkGG",
    "GGkkkkGGkwwwkG",
    "GGkbbkGGGGkGGG",
    "GGGGGGGGGGGGGG",
};

// Two images: a flag, then the same flag pressed.
const std::vector<std::string> kFlag = {
    "mrrrmmmmmm",
    "mrrrmmrrrm",
    "mkmmmmrrrm",
    "mkmmmmkmmm",
    "mmmmmmkmmm",
};

class FindTest : public testing_support::ShownProgramTest {
protected:
    // 280 glyphs, g000.bmp to g279.bmp: cyan squares, which no picture
    // holds, but for the disk (g094, page 2 cell 5), the flag (g120, page 2
    // cell 31) and the arrow (g180, page 3 cell 1); g275, on a page never
    // shown, is no bitmap.
    void SetUp() override
    {
        ShownProgramTest::SetUp();
        folder.write("g000.bmp", fileOf(art({"mmm", "mcm", "mmm"})));
        for (int i = 1; i < 280; ++i) {
            const std::string name = "g" + std::to_string(1000 + i).substr(1) + ".bmp";
            if (i == 94)
                folder.write(name, fileOf(art(kDisk)));
            else if (i == 180)
                folder.write(name, fileOf(art(kArrow)));
            else if (i == 120)
                folder.write(name, fileOf(art(kFlag)));
            else if (i == 275)
                folder.write(name, std::string("not a bitmap"));
            else
                std::filesystem::create_hard_link(folder.dir() + "g000.bmp", folder.dir() + name);
        }
        CurrentDir = folder.dir();
        maindlg->ComboBox2->setItemIndex(0);
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
    }

    void find(const QImage& picture)
    {
        QGuiApplication::clipboard()->setImage(picture);
        runHandler([] { FindClipboardPicture(*maindlg); });
    }

    Folder folder;
    BoxRecorder recorder;
};

TEST_F(FindTest, APictureGoesToThePageOfItsGlyphAndSelectsIt)
{
    const std::vector<std::string> crop = {
        "FFFFFFFF",
        "FFkkkkFF",
        "FFkwwkFF",
        "FFkkkkFF",
        "FFkbbkFF",
        "FFFFFFFF",
    };
    struct Case {
        const char* what;
        QImage picture;
        std::vector<std::pair<int, int>> pages;  // page and cell, for one command after another
    } cases[] = {
        {"the glyph itself", imageOf(art(kDisk)), {{2, 5}}},
        {"a crop with the face round it", imageOf(art(crop)), {{2, 5}}},
        {"that crop at 2x", imageOf(art(crop), 2), {{2, 5}}},
        {"that crop at 3x", imageOf(art(crop), 3), {{2, 5}}},
        {"two glyphs on another face, again and again", imageOf(art(kToolbar)), {{2, 5}, {3, 1}, {2, 5}, {3, 1}}},
        {"the first of two images", imageOf(art({"GrrrG", "GrrrG", "GkGGG", "GkGGG"})), {{2, 31}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
        for (const auto& [page, selected] : c.pages) {
            find(c.picture);
            EXPECT_EQ(maindlg->CurrentPage, page);
            EXPECT_EQ(selectedCell(), selected);
            EXPECT_TRUE(cell(selected)->isEnabled());
        }
    }
    // The broken file on the way was passed over without a word.
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(FindTest, WithNoMatchOneMessageAndNothingChanges)
{
    maindlg->CurrentPage = 2;
    maindlg->ShowPage();
    QTest::mouseClick(cell(9), Qt::LeftButton, {}, QPoint(17, 17));
    ASSERT_EQ(selectedCell(), 9);
    struct Case {
        const char* what;
        QImage picture;
    } cases[] = {
        {"a disk with one pixel wrong", imageOf(art({"kkkk", "kwwk", "kkkk", "kbrk"}))},
        {"the disk at 2x with one block broken", [] {
             QImage image = imageOf(art(kDisk), 2);
             image.setPixel(5, 5, 0xFF000000u);
             return image;
         }()},
        {"a half-transparent disk", [] {
             QImage image = imageOf(art(kDisk)).convertToFormat(QImage::Format_ARGB32);
             for (int x = 1; x <= 4; ++x)
                 image.setPixel(x, 4, 0x80000000u | (image.pixel(x, 4) & 0xFFFFFFu));
             return image;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.boxes.clear();
        find(c.picture);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, "No glyph of this folder appears in the picture on the clipboard.");
        EXPECT_EQ(maindlg->CurrentPage, 2);
        EXPECT_EQ(selectedCell(), 9);
    }
    // The flag's first image alone, when "1" makes the whole strip one image.
    maindlg->ComboBox2->setItemIndex(1);
    recorder.boxes.clear();
    find(imageOf(art({"GrrrG", "GrrrG", "GkGGG", "GkGGG"})));
    EXPECT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(selectedCell(), 9);

    // No picture at all: the menu item is disabled then; asked all the
    // same, the command says so.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    recorder.boxes.clear();
    runHandler([] { FindClipboardPicture(*maindlg); });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "The clipboard holds no picture.");
}

TEST_F(FindTest, TheRightButtonMenusOfCellsAndPanelFindBothWays)
{
    const auto escape = [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); };
    QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
    for (int target : {1, 0}) {
        const QStringList items = withCellMenu(target, escape);
        ASSERT_GE(items.size(), 2) << target;
        EXPECT_EQ(items.mid(items.size() - 2), (QStringList{"Find Clip&board Picture (off)", "Find &Name..."}))
            << items.join(',').toStdString();
    }

    // A cell's picture, copied by the menu, finds that cell's glyph from
    // another page.
    maindlg->CurrentPage = 2;
    maindlg->ShowPage();
    withCellMenu(5, [](QMenu* menu) {
        QTest::keyClick(menu, Qt::Key_C);  // Copy Pi&cture
    });
    maindlg->CurrentPage = 1;
    maindlg->ShowPage();
    const QStringList items = withCellMenu(0, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_B); });
    EXPECT_TRUE(items.contains("Find Clip&board Picture")) << items.join(',').toStdString();
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 5);

    withCellMenu(3, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_N); });
    auto* window = maindlg->findChild<TFindNameWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(recorder.boxes.empty());
}

// Holds a search on its own thread where the command's step hook says, and
// lets it go when told or after a few seconds, so that a command that waits
// for its thread ends all the same.
class HeldSearch {
public:
    explicit HeldSearch(std::function<bool(std::size_t done)> holdAt)
    {
        delay_ = PictureSearchProgressDelay;
        PictureSearchProgressDelay = std::chrono::milliseconds(0);
        TaskStep = [this, holdAt](std::size_t done) {
            maxDone = std::max(maxDone.load(), done);
            if (!holdAt(done))
                return;
            held = true;
            for (int i = 0; i < 5000 && !released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            held = false;
        };
    }
    ~HeldSearch()
    {
        released = true;
        // The search's thread ends before the hook it calls goes.
        EXPECT_TRUE(QTest::qWaitFor([] { return !FindCommands::of(*maindlg).searching(); }, 10000))
            << "a search still runs";
        TaskStep = nullptr;
        PictureSearchProgressDelay = delay_;
    }

    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    std::atomic<std::size_t> maxDone{0};

private:
    std::chrono::milliseconds delay_;
};

// A search that outlasts its delay shows a progress box, whose Cancel ends
// it with nothing changed; meanwhile the window takes no input. The window
// does not wait for the search's thread: the command has returned while the
// search is still held at its sixth file.
TEST_F(FindTest, ALongSearchShowsItsProgressAndCancelEndsItAtOnce)
{
    HeldSearch search([](std::size_t done) { return done == 5; });
    QString title;
    bool modal = true;
    int selectedWhileSearching = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* box = shownProgressBox();
        if (!box || !search.held)
            return;
        poll.stop();
        title = box->windowTitle();
        modal = box->isModal() || QApplication::activeModalWidget() != nullptr;
        QTest::mouseClick(cell(9), Qt::LeftButton, {}, QPoint(17, 17));
        selectedWhileSearching = selectedCell();
        QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
    });
    poll.start(10);
    find(imageOf(art(kDisk)));
    const bool heldWhenReturned = search.held;
    search.released = true;

    EXPECT_TRUE(heldWhenReturned) << "the command waited for the search's thread";
    EXPECT_EQ(title, "Find Clipboard Picture");
    EXPECT_FALSE(modal) << "a modal box would keep a close of the main window from it";
    EXPECT_EQ(selectedWhileSearching, 0) << "a click on a cell went through during the search";
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(selectedCell(), 0);
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_TRUE(QTest::qWaitFor([] { return !FindCommands::of(*maindlg).searching(); }, 10000));
    EXPECT_LE(search.maxDone, 5u) << "the cancelled search went on to other files";
    // Not cancelled, the same picture finds its glyph.
    find(imageOf(art(kDisk)));
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 5);
}

// Before the progress box shows, Escape on the main window cancels; and a
// search that runs out of steps asks for a closer crop.
TEST_F(FindTest, EscapeCancelsAndASearchOutOfStepsAsksForACloserCrop)
{
    {
        HeldSearch search([](std::size_t done) { return done == 2; });
        PictureSearchProgressDelay = std::chrono::hours(1);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!search.held)
                return;
            poll.stop();
            QTest::keyClick(maindlg, Qt::Key_Escape);
        });
        poll.start(10);
        find(imageOf(art(kDisk)));
        EXPECT_TRUE(search.held) << "the command waited for the search's thread";
        EXPECT_EQ(shownProgressBox(), nullptr);
        EXPECT_EQ(maindlg->CurrentPage, 1);
        EXPECT_EQ(selectedCell(), 0);
        EXPECT_TRUE(recorder.boxes.empty());
    }

    const std::uint64_t steps = PictureSearchSteps;
    PictureSearchSteps = 1000;
    find(imageOf(art(kDisk)));
    PictureSearchSteps = steps;
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Searching the picture on the clipboard would take too long: crop it closer "
                                      "round the glyph, copy it and try again.");
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(selectedCell(), 0);
}

// The window manager's close of the main window, during a search held at
// its first file, reaches the window, ends the search there and ends the
// program's loop.
TEST_F(FindTest, ClosingTheMainWindowDuringASearchEndsItAndTheProgram)
{
    HeldSearch search([](std::size_t done) { return done == 0; });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!shownProgressBox() || !search.held)
            return;
        poll.stop();
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(maindlg->windowHandle());
        search.released = true;
    });
    poll.start(10);
    find(imageOf(art(kDisk)));

    EXPECT_FALSE(maindlg->isVisible());
    EXPECT_TRUE(Application->Terminated());
    // Stopped by the close, the search's thread ends on its own, at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !FindCommands::of(*maindlg).searching(); }, 10000))
        << "the search's thread outlived the close";
    EXPECT_EQ(search.maxDone, 0u) << "the search went on past its first file";
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_TRUE(recorder.boxes.empty());
}

// Several glyphs in one picture: the one that covers most comes first, the
// list beside the main window names them all in that order, and its lines,
// reached with the arrow keys, go to their glyphs; the command again goes
// to the next. A screen reader reads the list's count as its text.
TEST_F(FindTest, SeveralGlyphsAreListedBestFirstAndEachLineGoesToItsGlyph)
{
    AccessibleEvents told;
    // The arrow at 1x covers 10 pixels, the disk 16: the disk first, though
    // the arrow stands before it.
    find(imageOf(art(kToolbar)));
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 5);
    TPictureMatchesWindow* list = FindCommands::of(*maindlg).matchesWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_FALSE(list->geometry().intersects(maindlg->frameGeometry())) << "the list covers the grid: " << list->geometry().x() << "," << list->geometry().y() << " " << list->width() << "x" << list->height() << " main " << maindlg->frameGeometry().x() << "," << maindlg->frameGeometry().y() << " " << maindlg->frameGeometry().width() << "x" << maindlg->frameGeometry().height() << " screen " << maindlg->screen()->availableGeometry().width() << "x" << maindlg->screen()->availableGeometry().height();
    ASSERT_EQ(list->Matches->topLevelItemCount(), 2);
    const auto line = [list](int i) {
        const QTreeWidgetItem* item = list->Matches->topLevelItem(i);
        return (item->text(0) + ", " + item->text(1) + ", " + item->text(2)).toStdString();
    };
    // 16 and 10 of the picture's 84 pixels.
    EXPECT_EQ(line(0), "g094.bmp, 1x, 19%");
    EXPECT_EQ(line(1), "g180.bmp, 1x, 12%");
    EXPECT_EQ(list->Matches->currentItem(), list->Matches->topLevelItem(0));
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(list->Count);
    EXPECT_EQ(count->text(QAccessible::Name), "2 glyphs appear in the picture, best first.");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), "Glyphs in the Picture");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list->Matches)->text(QAccessible::Name), "Glyphs found");
    const std::vector<std::string> events = told.take();
    EXPECT_NE(std::find(events.begin(), events.end(), "2 glyphs appear in the picture, best first. name"),
              events.end());

    QTest::keyClick(list->Matches, Qt::Key_Down);
    EXPECT_EQ(maindlg->CurrentPage, 3);
    EXPECT_EQ(selectedCell(), 1);
    QTest::keyClick(list->Matches, Qt::Key_Up);
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 5);
    // The command again: the next best, and the list follows.
    find(imageOf(art(kToolbar)));
    EXPECT_EQ(maindlg->CurrentPage, 3);
    EXPECT_EQ(list->Matches->currentItem(), list->Matches->topLevelItem(1));
    find(imageOf(art(kToolbar)));
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 5);

    // Another folder shown: a line goes nowhere, and says why.
    Folder other;
    other.write("a.bmp", fileOf(art(kDisk)));
    CurrentDir = other.dir();
    maindlg->ReadGlyphNames();
    maindlg->CurrentPage = 1;
    maindlg->ShowPage();
    QTest::keyClick(list->Matches, Qt::Key_Down);
    EXPECT_EQ(selectedCell(), 0);
    EXPECT_EQ(list->Count->text().toStdString(), "The main window shows another folder now: find the picture again to go to these glyphs.");
    QTest::keyClick(list->Matches, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(recorder.boxes.empty());
}

class FindNameTest : public testing_support::ShownProgramTest {
protected:
    // arrow-left, arrow-right, disk-save, disk, exit (entries 1 to 5), then
    // z000 to z094 (6 to 100) and zz-arrow (101, page 2 cell 11).
    void SetUp() override
    {
        ShownProgramTest::SetUp();
        for (const char* name : {"Arrow-Left.bmp", "arrow-right.bmp", "Disk.bmp", "disk-save.bmp", "Exit.BMP",
                                 "zz-arrow.bmp"})
            folder.bitmap(name, 16, 16);
        for (int i = 0; i < 95; ++i)
            std::filesystem::create_hard_link(folder.dir() + "Exit.BMP",
                                              folder.dir() + "z" + std::to_string(1000 + i).substr(1) + ".bmp");
        CurrentDir = folder.dir();
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
    }

    Folder folder;
    BoxRecorder recorder;
};

TEST_F(FindNameTest, TextsAndTheCellsTheyGoTo)
{
    const std::vector<std::string> before = [] {
        std::vector<std::string> names;
        for (int k = 0; k < maindlg->GlyphCount; ++k)
            names.push_back(maindlg->GlyphNames.name(std::size_t(k)));
        return names;
    }();
    FindName(*maindlg);
    auto* window = maindlg->findChild<TFindNameWindow*>();
    ASSERT_NE(window, nullptr);
    // The keyboard goes to the name field, once the window system has made
    // the window active.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::focusWidget() == window->Text; }, 5000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not modal";
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), "Find Name");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->Text)->text(QAccessible::Name), "Name");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->NextButton)->text(QAccessible::Name), "Next");

    enum Key { Enter, Previous };
    struct Case {
        const char* text;  // typed over what the field holds; nullptr keeps it
        Key key;
        int page, cell;
        bool found;
    } cases[] = {
        {"arrow", Enter, 1, 2, true},       // after the first shown cell, nothing being selected
        {nullptr, Enter, 2, 11, true},
        {nullptr, Enter, 1, 1, true},       // round the end
        {nullptr, Previous, 2, 11, true},   // round the start
        {"DISK", Enter, 1, 3, true},        // either case
        {"disk*", Enter, 1, 4, true},       // a wildcard for the whole name
        {"*save", Enter, 1, 4, false},      // no name ends in "save"
        {"z0", Previous, 2, 10, true},
        {"nothing", Previous, 2, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(the same)");
        if (c.text) {
            window->Text->selectAll();
            QTest::keyClicks(window->Text, QString::fromLatin1(c.text));
        }
        if (c.key == Enter)
            QTest::keyClick(window->Text, Qt::Key_Return);
        else
            QTest::mouseClick(window->PreviousButton, Qt::LeftButton);
        EXPECT_EQ(maindlg->CurrentPage, c.page);
        EXPECT_EQ(selectedCell(), c.cell);
        EXPECT_EQ(window->Status->text().isEmpty(), c.found) << window->Status->text().toStdString();
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(window->Status->text(), "No glyph name matches.");
    // Read by a screen reader as its text, and heard when it changes.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->Status)->text(QAccessible::Name), "No glyph name matches.");
    {
        AccessibleEvents told;
        window->Text->selectAll();
        QTest::keyClicks(window->Text, QStringLiteral("still nothing"));
        QTest::keyClick(window->Text, Qt::Key_Return);
        const std::vector<std::string> events = told.take();
        EXPECT_NE(std::find(events.begin(), events.end(), "No glyph name matches. name"), events.end());
    }

    // The main window still takes clicks, and the find goes on from there.
    QTest::mouseClick(cell(5), Qt::LeftButton, {}, QPoint(17, 17));
    ASSERT_EQ(selectedCell(), 5);
    window->Text->selectAll();
    QTest::keyClicks(window->Text, QStringLiteral("zz"));
    QTest::keyClick(window->Text, Qt::Key_Return);
    EXPECT_EQ(selectedCell(), 11);

    // An empty field finds nothing: the buttons wait for a text.
    window->Text->clear();
    EXPECT_FALSE(window->NextButton->isEnabled());
    EXPECT_FALSE(window->PreviousButton->isEnabled());

    QTest::keyClick(window->Text, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    FindName(*maindlg);
    EXPECT_EQ(maindlg->findChildren<TFindNameWindow*>().size(), 1u) << "one find window";
    EXPECT_TRUE(window->isVisible());

    std::vector<std::string> after;
    for (int k = 0; k < maindlg->GlyphCount; ++k)
        after.push_back(maindlg->GlyphNames.name(std::size_t(k)));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(recorder.boxes.empty());
}

}  // namespace
