// ShowPage: which cells show which names, the image count from the selector
// text, the selection cleared by every redisplay, a bad file that does not
// stop the page, and what a page of large or lying glyphs holds.
#include <QTest>

#include <cstdio>
#include <random>
#include <string>

#include "support/box_recorder.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "core/text/errors.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;
using testing_support::ProgramTest;

class ShowPageTest : public ProgramTest {
protected:
    // Builds the catalogue of folder and shows page, as the commands do.
    void showFolder(const Folder& folder, int page = 1)
    {
        // The folder is set before the names are read, and the names are read before the page is
        // shown, because ShowPage works from the catalogue already gathered.
        CurrentDir = folder.dir();
        maindlg->ReadGlyphNames();
        showPage(page);
    }

    void showPage(int page)
    {
        maindlg->CurrentPage = page;
        runHandler([] { maindlg->ShowPage(); });
    }

    static std::string numbered(int n)
    {
        // Three padded digits keep byte order equal to number order up to 999, so name n of the
        // folder is also entry n of the catalogue. A name such as "g001.bmp" takes 9 of the 16
        // bytes with its terminator.
        char name[16];
        std::snprintf(name, sizeof name, "g%03d.bmp", n);
        return name;
    }

    // Both ends are included, and a hidden cell must also have lost its hint, its enabled state
    // and its selection, so nothing of an earlier page lingers in it.
    void expectHidden(int from, int to)
    {
        for (int i = from; i <= to; ++i) {
            EXPECT_TRUE(cell(i)->isHidden()) << i;
            EXPECT_FALSE(cell(i)->isEnabled()) << i;
            EXPECT_EQ(cell(i)->hint(), "") << i;
            EXPECT_FALSE(cell(i)->down()) << i;
        }
    }

    // Hidden cells are counted as well, so a selection left on a cell that is no longer visible is
    // still found.
    int downCells() const
    {
        int count = 0;
        for (TSpeedButton* c : maindlg->GlyphButtons)
            count += c->down() ? 1 : 0;
        return count;
    }

    void showWindow()
    {
        maindlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(maindlg));
    }

    void click(int i) { QTest::mouseClick(cell(i), Qt::LeftButton, {}, QPoint(17, 17)); }

    BoxRecorder recorder;
};

TEST_F(ShowPageTest, CellsTakeTheNamesOfTheirPageAndTheRestHide)
{
    // 90 names fill page 1 exactly and leave page 2 empty; 91 put a single name on page 2, in cell
    // 1, with cells 2 to 90 hidden. Page 2 of the 90 names also shows that ShowPage leaves
    // CurrentPage alone even when the page has nothing on it.
    for (int total : {90, 91}) {
        Folder folder;
        for (int n = 1; n <= total; ++n)
            folder.bitmap(numbered(n), 16, 16);
        showFolder(folder, 1);
        for (int i = 1; i <= 90; ++i) {
            ASSERT_FALSE(cell(i)->isHidden()) << total << " cell " << i;
            EXPECT_TRUE(cell(i)->isEnabled()) << i;
            EXPECT_EQ(cell(i)->hint(), numbered(i)) << i;
            EXPECT_EQ(cell(i)->glyph().width, 16) << i;
        }
        showPage(2);
        EXPECT_EQ(maindlg->CurrentPage, 2);
        const int shownOnPage2 = total - 90;
        if (shownOnPage2 > 0) {
            EXPECT_EQ(cell(1)->hint(), numbered(91));
        }
        expectHidden(shownOnPage2 + 1, 90);
    }
    // An empty catalogue, and a page far past the end, hide every cell.
    Folder empty;
    showFolder(empty, 1);
    expectHidden(1, 90);
    // The largest 32-bit int: multiplying the pages before it by 90 cells does not fit in an int,
    // yet the page must come out as simply empty.
    showPage(2147483647);
    expectHidden(1, 90);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(ShowPageTest, TheSelectorTextGivesTheImageCountAndZeroKeepsTheCellsCount)
{
    struct Case {
        int item;  // selector item: 0 "Auto", 1 "1", 2 "2", 3 "4", -1 none
        int width, height;
        int count;
    };
    // With "Auto" the count is width divided by height, rounded down: 64/16 gives 4, 33/16 gives
    // 2, and 80/16 gives 5, which the cell holds as 4. 16/32 gives 0, which leaves the cell's
    // count untouched. With no item selected the text matches none of the known ones and the count
    // is 4.
    const Case cases[] = {
        {0, 64, 16, 4}, {0, 48, 16, 3}, {0, 33, 16, 2}, {0, 80, 16, 4}, {0, 16, 16, 1},
        {0, 16, 32, 3},  // 0 images: the count the cell had stays
        {1, 64, 16, 1}, {2, 16, 16, 2}, {3, 16, 16, 4}, {-1, 16, 16, 4},
    };
    for (const Case& c : cases) {
        Folder folder;
        folder.bitmap("g.bmp", c.width, c.height);
        maindlg->ComboBox2->setItemIndex(c.item);
        // A starting count of 3 is one that no fixed selector item gives, so the 16x32 case can
        // only end at 3 by keeping it.
        cell(1)->setNumGlyphs(3);
        showFolder(folder);
        EXPECT_EQ(cell(1)->numGlyphs(), c.count) << c.item << " " << c.width << "x" << c.height;
        EXPECT_EQ(cell(1)->glyph().width, c.width);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(ShowPageTest, GlyphImageCountComparesTheTextExactly)
{
    // The height comes before the width here: 64/16 gives 4 and 15/16 gives 0. A height of 0 must
    // give 0 without a division, and 5000 comes back uncapped, so the limit of 4 seen on a cell is
    // applied after this call.
    EXPECT_EQ(maindlg->GlyphImageCount("Auto", 16, 64), 4);
    EXPECT_EQ(maindlg->GlyphImageCount("Auto", 16, 15), 0);
    EXPECT_EQ(maindlg->GlyphImageCount("Auto", 0, 0), 0);
    EXPECT_EQ(maindlg->GlyphImageCount("Auto", 1, 5000), 5000);
    // Any text other than the exact known ones falls through to 4, even "3", " 1" with its leading
    // space, or "auto" in the wrong case.
    for (const char* text : {"auto", "AUTO", "4", "", "3", " 1"})
        EXPECT_EQ(maindlg->GlyphImageCount(text, 16, 16), 4) << text;
}

TEST_F(ShowPageTest, ArrowKeysInTheSelectorRedisplayThePageAtEachStep)
{
    Folder folder;
    folder.bitmap("strip.bmp", 64, 16);
    folder.bitmap("two.bmp", 32, 16);
    // CurrentDir has to be set before the window is shown, because showing it is what reads the
    // catalogue here.
    CurrentDir = folder.dir();
    showWindow();  // FormShow: catalogue and page 1 with "Auto"
    ASSERT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(cell(1)->numGlyphs(), 4);
    maindlg->activateWindow();
    maindlg->ComboBox2->setFocus();

    struct Step {
        Qt::Key key;
        int strip, two;  // image counts of cells 1 and 2 after the step
    };
    // The keys walk through "1", "2", "4", back to "2", then to "Auto". The fixed items give both
    // cells the same count; "Auto" divides again, so the 64x16 strip has 4 images and the 32x16
    // one has 2.
    const Step steps[] = {{Qt::Key_Down, 1, 1}, {Qt::Key_Down, 2, 2}, {Qt::Key_Down, 4, 4}, {Qt::Key_Up, 2, 2},
                          {Qt::Key_Home, 4, 2}};
    for (const Step& step : steps) {
        // Each step starts with cell 1 selected and cell 2 disabled, so finding both undone after
        // the key proves that this very key redisplayed the page.
        click(1);
        ASSERT_TRUE(cell(1)->down());
        cell(2)->setEnabled(false);
        QTest::keyClick(maindlg->ComboBox2, step.key);
        EXPECT_EQ(cell(1)->numGlyphs(), step.strip) << maindlg->ComboBox2->Text();
        EXPECT_EQ(cell(2)->numGlyphs(), step.two) << maindlg->ComboBox2->Text();
        EXPECT_EQ(downCells(), 0);
        EXPECT_TRUE(cell(2)->isEnabled());
        EXPECT_EQ(maindlg->CurrentPage, 1);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(ShowPageTest, ARedisplayOnWhichTheSelectedCellIsHiddenLeavesNoneSelected)
{
    Folder folder;
    // 94 names leave four for page 2, so cell 50 goes from shown and selected to hidden.
    for (int n = 1; n <= 94; ++n)
        folder.bitmap(numbered(n), 16, 16);
    CurrentDir = folder.dir();
    showWindow();
    click(50);
    ASSERT_TRUE(cell(50)->down());
    showPage(2);
    EXPECT_TRUE(cell(50)->isHidden());
    EXPECT_EQ(downCells(), 0);
    EXPECT_EQ(cell(4)->hint(), numbered(94));
}

TEST_F(ShowPageTest, ABadFileShowsNothingInItsCellAndThePageGoesOnWithOneErrorBox)
{
    Folder previous;
    // Cells 1 to 8 first hold 24-pixel glyphs and cell 3 is selected. A bad file that merely kept
    // the old glyph would then show width 24 instead of 0, and cells 7 and 8 must hide, as the
    // next folder has only six files.
    for (int n = 1; n <= 8; ++n)
        previous.bitmap(numbered(n), 24, 24);
    showFolder(previous);
    cell(3)->setDown(true);

    Folder folder;
    folder.bitmap("a.bmp", 16, 16);
    testing_support::writeText(folder.dir() + "b.bmp", "not a bitmap at all, just text");
    folder.bitmap("c.bmp", 16, 16);
    // This one has the right two-letter signature but ends long before a full header, and the next
    // is empty, so the three bad files fail at different depths.
    testing_support::writeText(folder.dir() + "d.bmp", "BMxyz");
    testing_support::writeText(folder.dir() + "e.bmp", "");
    folder.bitmap("f.bmp", 16, 16);
    std::string firstMessage;
    // Loading the first bad file directly yields the message to expect, so the test does not
    // depend on its wording. Three files fail, but only the first one's message may appear.
    try {
        pixmoor::loadBitmapFile(folder.dir() + "b.bmp");
    } catch (const pixmoor::Error& error) {
        firstMessage = error.what();
    }
    ASSERT_FALSE(firstMessage.empty());

    showFolder(folder);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(recorder.boxes[0].title, "Pixmoor!");
    EXPECT_EQ(recorder.boxes[0].text, firstMessage);

    const struct {
        const char* hint;
        int width;
    } expected[] = {{"a.bmp", 16}, {"b.bmp", 0}, {"c.bmp", 16}, {"d.bmp", 0}, {"e.bmp", 0}, {"f.bmp", 16}};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(cell(i)->isHidden()) << i;
        EXPECT_TRUE(cell(i)->isEnabled()) << i;
        EXPECT_EQ(cell(i)->hint(), expected[i - 1].hint);
        EXPECT_EQ(cell(i)->glyph().width, expected[i - 1].width) << i;
    }
    expectHidden(7, 90);
    EXPECT_EQ(downCells(), 0);
    EXPECT_EQ(maindlg->CurrentPage, 1);
}

// A glyph whose header claims far more than the file holds, or a real one
// far larger than a cell, costs the page only what its cell can draw: each
// cell holds a few thousand pixels, not the millions the headers name, and
// draws every image count and look exactly as the whole bitmap does.
TEST_F(ShowPageTest, ACellHoldsOnlyWhatItCanDrawOfALargeOrLyingGlyph)
{
    // The seed is fixed and the engine's sequence is set by the C++ standard, so every run draws
    // the same pictures.
    std::mt19937 random(7);
    const auto picture = [&random](int width, int height, int colours) {
        bmp::Picture p{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height)), {}};
        for (std::uint8_t& i : p.index)
            i = std::uint8_t(random() % unsigned(colours));
        for (int c = 0; c < colours; ++c)
            p.palette.push_back(pixmoor::Rgb(random() & 0xFFFFFF));
        return p;
    };
    // Builds a file whose header claims 4096 columns and the given number of rows, whatever pixel
    // bytes really follow. Up to 8 bits per pixel it gets a two-colour palette, so the indexes
    // used in the data are 0 and 1.
    const auto lying = [](std::uint16_t bpp, std::uint32_t compression, std::int32_t height, bmp::Bytes pixels) {
        bmp::Bmp b;
        b.width = 4096, b.height = height, b.bpp = bpp, b.compression = compression;
        if (bpp <= 8)
            b.palette = {0xC03040, 0x2050E0};
        b.pixels = std::move(pixels);
        return b.bytes();
    };
    // The leading letters a to h make catalogue order match array order, so cell i shows files[i -
    // 1]. The negative height marks rows stored from the top down, of which only three are
    // present. The RLE8 data draws a run of 5, jumps 200 right and 30 rows on, draws a run of 9,
    // then ends the line and the bitmap.
    const struct {
        const char* name;
        bmp::Bytes bytes;
    } files[] = {
        {"a lying 24-bit.bmp", lying(24, bmp::RGB, 4096, {})},
        {"b lying 1-bit.bmp", lying(1, bmp::RGB, 4096, {0xA5, 0x5A, 0, 0})},
        {"c lying top-down.bmp", lying(8, bmp::RGB, -4096, bmp::Bytes(3 * 4096, 1))},
        {"d lying RLE8.bmp", lying(8, bmp::RLE8, 4096, {5, 1, 0, 2, 200, 30, 9, 1, 0, 0, 0, 1})},
        {"e large.bmp", bmp::encode(picture(1000, 999, 200), bmp::Format::Bits24).bytes},
        {"f wide strip.bmp", bmp::encode(picture(4001, 16, 16), bmp::Format::Rle8).bytes},
        {"g tall.bmp", bmp::encode(picture(18, 3000, 2), bmp::Format::Bits1).bytes},
        {"h ordinary.bmp", bmp::encode(picture(64, 16, 16), bmp::Format::Bits4).bytes},
    };
    Folder folder;
    for (const auto& f : files)
        testing_support::writeBytes(folder.dir() + f.name, f.bytes);
    maindlg->ComboBox2->setItemIndex(0);
    showFolder(folder);
    // The streamed message is evaluated only when the assertion fails, so boxes[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes[0].text;

    const pixmoor::ButtonColors colours{0xC0C0C0, 0xFFFFFF, 0x808080};
    for (int i = 1; i <= int(std::size(files)); ++i) {
        SCOPED_TRACE(files[i - 1].name);
        const pixmoor::Bitmap whole = pixmoor::loadBitmapFile(folder.dir() + files[i - 1].name);
        const pixmoor::Bitmap& held = cell(i)->glyph();
        EXPECT_EQ(held.width, whole.width);
        EXPECT_EQ(held.height, whole.height);
        // A header of 4096 by 4096 names 16,777,216 pixels, 1024 times this bound. The held bitmap
        // still reports the whole width and height, so its pixel list may be shorter than their
        // product and must not be indexed by them.
        EXPECT_LE(held.pixels.size(), 16384u);
        // Four image counts, four looks and two hot states make 32 drawings per glyph. All are
        // compared, not just the count the selector chose, so what a cell keeps must serve
        // whichever count it is drawn with.
        for (int count = 1; count <= 4; ++count)
            for (pixmoor::ButtonLook look : {pixmoor::ButtonLook::Up, pixmoor::ButtonLook::Disabled,
                                             pixmoor::ButtonLook::Pressed, pixmoor::ButtonLook::Selected})
                for (bool hot : {false, true}) {
                    const auto draw = [&](const pixmoor::Bitmap& glyph) {
                        return pixmoor::drawButtonCell(glyph, count, look, hot, cell(i)->width(), cell(i)->height(),
                                                       colours)
                            .pixels;
                    };
                    ASSERT_TRUE(draw(held) == draw(whole)) << count << " images, look " << int(look) << " hot " << hot;
                }
    }
}

}  // namespace
