// The find commands on the real window: pictures made from known glyphs put
// on the clipboard, each with the page and cell the command goes to; and
// the find window driven by keys and clicks, with a table of texts and the
// cells they go to.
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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "app/find/FindCommands.h"
#include "app/find/FindNameWindow.h"
#include "support/box_recorder.h"
#include "support/glyph_art.h"
#include "support/search_art.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;

using search_art::art;
using search_art::kArrow;
using search_art::kDisk;
using testing_support::selectedCell;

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
    const std::vector<std::string> toolbar = {
        "GGGGGGGGGGGGGG",
        "GGkkkkGGGGkGGG",
        "GGkwwkGGGkwkGG",
        "GGkkkkGGkwwwkG",
        "GGkbbkGGGGkGGG",
        "GGGGGGGGGGGGGG",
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
        {"two glyphs on another face, again and again", imageOf(art(toolbar)), {{2, 5}, {3, 1}, {2, 5}, {3, 1}}},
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

// Runs `inMenu` in the menu that ShowCellMenu opens for `target` (a cell, or
// 0 for the grid's panel); the items' texts, each with "(off)" when disabled.
QStringList withCellMenu(int target, const std::function<void(QMenu*)>& inMenu)
{
    QStringList items;
    QTimer::singleShot(0, maindlg, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text() + (action->isEnabled() ? "" : " (off)");
        inMenu(menu);
    });
    maindlg->ShowCellMenu(target, maindlg->Panel1->mapToGlobal(QPoint(530, 215)));
    return items;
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

// A search that outlasts its delay shows a progress box, whose Cancel ends
// it with nothing changed. The search is held at its sixth file until the
// box has been cancelled.
TEST_F(FindTest, ALongSearchShowsItsProgressAndCancelEndsIt)
{
    const auto delay = PictureSearchProgressDelay;
    PictureSearchProgressDelay = std::chrono::milliseconds(0);
    std::promise<void> cancelledBox;
    std::shared_future<void> held = cancelledBox.get_future().share();
    PictureSearchStep = [held](std::size_t done) {
        if (done == 5)
            held.wait_for(std::chrono::seconds(30));
    };
    QString title;
    bool modal = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QProgressDialog*>(w);
            if (!box || !box->isVisible())
                continue;
            poll.stop();
            title = box->windowTitle();
            modal = box->isModal();
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
            cancelledBox.set_value();
            return;
        }
    });
    poll.start(10);
    find(imageOf(art(kDisk)));
    PictureSearchStep = nullptr;
    PictureSearchProgressDelay = delay;

    EXPECT_EQ(title, "Find Clipboard Picture");
    EXPECT_TRUE(modal);
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(selectedCell(), 0);
    EXPECT_TRUE(recorder.boxes.empty());
    // Not cancelled, the same picture finds its glyph.
    find(imageOf(art(kDisk)));
    EXPECT_EQ(maindlg->CurrentPage, 2);
    EXPECT_EQ(selectedCell(), 5);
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
