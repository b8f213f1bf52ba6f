// The glyph inspector on the real main window: every look it shows is the
// grid cell's own picture, pixel for pixel; the enlarged strip is each
// source pixel as an exact square; the roles follow the image count; it
// follows the file on disk and the grid's selection, count and disabled
// look; it is worked from the keyboard and named for assistive technology;
// it keeps its size and place in a section of its own; and it hands its
// pictures on by clipboard, file and drag.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QUrl>
#include <QWindow>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorLink.h"
#include "app/inspector/InspectorScales.h"
#include "app/inspector/InspectorViews.h"
#include "app/inspector/save_ways.h"
#include "core/images/glyph_strip.h"
#include "support/box_recorder.h"
#include "support/file_bytes.h"
#include "support/widget_render.h"
#include "app/test_support.h"
#include "ui/text/clipboard.h"
#include "ui/text/file_url.h"

namespace {

using pixmoor::Rgb;
using testing_support::Folder;

constexpr Rgb kMagenta = 0xFF00FF;

// A strip of `images` images of side x side: a magenta ground, a black
// frame, a white and a grey pixel (which the disabled look recolours) and a
// colour of its own in the middle, so every image differs from the others.
bmp::Picture stripPicture(int side, int images, int extraColumns = 0)
{
    bmp::Picture p;
    p.width = side * images + extraColumns;
    p.height = side;
    p.palette = {kMagenta, 0x000000, 0xFFFFFF, 0x808080, 0xE02020, 0x20C020, 0x2040E0, 0xE0C000, 0x00C0C0};
    p.index.assign(std::size_t(p.width) * std::size_t(p.height), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int j = x / side, u = x % side;
            std::uint8_t c = 0;
            if (j >= images)
                c = 8;
            else if ((u == 2 || u == side - 3) && y >= 2 && y <= side - 3)
                c = 1;
            else if ((y == 2 || y == side - 3) && u >= 2 && u <= side - 3)
                c = 1;
            else if (u == side / 2 && y == side / 2)
                c = 2;
            else if (u == side / 2 + 1 && y == side / 2)
                c = 3;
            else if (u > 3 && u < side - 4 && y > 3 && y < side - 4)
                c = std::uint8_t(4 + j);
            p.index[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = c;
        }
    return p;
}

std::vector<std::uint8_t> stripFile(int side, int images, int extraColumns = 0,
                                    bmp::Format format = bmp::Format::Bits8)
{
    return bmp::encode(stripPicture(side, images, extraColumns), format).bytes;
}

std::vector<std::uint8_t> filledFile(int width, int height, Rgb colour)
{
    return testing_support::bmp24(width, height, colour);
}

// The panel as the screen shows it, its own face included.
QImage panelShown()
{
    QImage image(maindlg->Panel1->size(), QImage::Format_RGB32);
    image.fill(widget_render::kGround);
    maindlg->Panel1->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QImage crop(const QImage& image, const QRect& area)
{
    return image.copy(area).convertToFormat(QImage::Format_RGB32);
}

class InspectorTest : public testing_support::ShownProgramTest {
protected:
    void TearDown() override
    {
        TInspector::SaveFileChooser = nullptr;
        ShownProgramTest::TearDown();
    }

    void showFolder(const std::string& choice = "Auto")
    {
        for (int i = 0; i < maindlg->ComboBox2->ItemCount(); ++i)
            if (maindlg->ComboBox2->Item(i) == choice)
                maindlg->ComboBox2->setItemIndex(i);
        CurrentDir = folder.dir();
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        runHandler([] { maindlg->ShowPage(); });
    }

    TInspector* inspect(int i)
    {
        InspectCell(*maindlg, i);
        TInspector* inspector = InspectorOf(*maindlg);
        EXPECT_NE(inspector, nullptr);
        if (inspector) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(inspector));
            EXPECT_TRUE(QTest::qWaitForWindowActive(inspector));
        }
        return inspector;
    }

    // Waits on the inspector's own signal until `shown` holds.
    static bool waitFor(TInspector* inspector, const std::function<bool()>& shown)
    {
        QSignalSpy refreshed(inspector, &TInspector::refreshed);
        for (int tries = 0; tries < 20 && !shown(); ++tries)
            if (!refreshed.wait(2000))
                return shown();
        return shown();
    }

    static void park()
    {
        QTest::mouseMove(maindlg, QPoint(265, 262));
        QCoreApplication::processEvents();
    }

    // The program in a folder of the test's own, so that the settings the
    // inspector writes go with it.
    Folder appFolder;
    testing_support::ExecutableIn executable{appFolder};
    Folder folder;
    BoxRecorder boxes;
};

// Every look, for strips of every image count under every choice: the
// picture the inspector draws is the one the cell paints, and the inspector
// shows it, at true size on the button face, as the panel shows the cell.
TEST_F(InspectorTest, EveryLookIsTheCellsOwnPicture)
{
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* choice;
        int count;
    };
    const std::vector<Case> cases = {
        {"four.bmp", stripFile(16, 4), "Auto", 4},
        {"four.bmp", stripFile(16, 4), "2", 2},
        {"three.bmp", stripFile(16, 3), "Auto", 3},
        {"one.bmp", stripFile(24, 1), "Auto", 1},
        {"wide.bmp", stripFile(16, 2, 1, bmp::Format::Bits24), "Auto", 2},
        {"big.bmp", stripFile(48, 4, 0, bmp::Format::Rle8), "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.choice);
        for (const auto& entry : std::filesystem::directory_iterator(folder.root))
            std::filesystem::remove(entry.path());
        folder.write(c.file, c.bytes);
        showFolder(c.choice);
        park();
        TInspector* inspector = inspect(1);
        ASSERT_NE(inspector, nullptr);
        ASSERT_EQ(inspector->status(), TInspector::Status::Picture);
        EXPECT_EQ(inspector->imageCount(), c.count);
        TSpeedButton* glyph = cell(1);
        ASSERT_EQ(glyph->numGlyphs(), c.count);

        const std::vector<std::function<void()>> toLook = {
            [] { park(); },                                                       // up
            [&] { QTest::mouseMove(glyph, QPoint(17, 17)); },                     // hot
            [&] { QTest::mousePress(glyph, Qt::LeftButton, {}, QPoint(17, 17)); },  // pressed
            [&] {                                                                 // selected
                QTest::mouseRelease(glyph, Qt::LeftButton, {}, QPoint(17, 17));
                park();
            },
            [] { maindlg->SpeedButton7Click(nullptr); },  // disabled
        };
        for (int i = 0; i < kInspectedLookCount; ++i) {
            SCOPED_TRACE(kInspectedLooks[i].name);
            toLook[std::size_t(i)]();
            ASSERT_EQ(glyph->look(), kInspectedLooks[i].look);
            ASSERT_EQ(glyph->hot(), kInspectedLooks[i].hot);
            const pixmoor::CellPicture grid = glyph->picture();
            const pixmoor::CellPicture shown = inspector->lookPicture(i);
            ASSERT_EQ(shown.width, grid.width);
            ASSERT_EQ(shown.height, grid.height);
            EXPECT_TRUE(shown.pixels == grid.pixels);

            // On the screen: the panel under the cell, and the inspector's
            // picture on the button face, true size and enlarged.
            InspectorLooksView* looks = inspector->looksView();
            const QImage panel = crop(panelShown(), glyph->geometry());
            const QImage view = widget_render::rendered(*looks);
            EXPECT_EQ(crop(view, looks->pictureRect(i, pixmoor::LookFace::Button, false)), panel);
            const int s = looks->scale();
            const QImage big = crop(view, looks->pictureRect(i, pixmoor::LookFace::Button, true));
            ASSERT_EQ(big.size(), panel.size() * s);
            bool squares = true;
            for (int y = 0; y < big.height() && squares; ++y)
                for (int x = 0; x < big.width() && squares; ++x)
                    squares = big.pixel(x, y) == panel.pixel(x / s, y / s);
            EXPECT_TRUE(squares);
        }
        maindlg->SpeedButton7Click(nullptr);
        inspector->close();
    }
}

// Each source pixel is an exact scale x scale square on the screen, at the
// enlargement that fits and at every one the keys reach.
TEST_F(InspectorTest, EnlargedStripShowsEachPixelAsAnExactSquare)
{
    folder.write("strip.bmp", stripFile(16, 2, 3));
    showFolder();
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->fitting());
    // Without the lines between the pixels, which take a column of them.
    inspector->setPixelGrid(false);
    const pixmoor::Bitmap& bitmap = inspector->bitmap();
    auto check = [&] {
        InspectorStripView* strip = inspector->stripView();
        const QImage shown = widget_render::rendered(*strip);
        const int s = inspector->scale();
        const QPoint origin = strip->stripOrigin();
        for (const pixmoor::StripPart& part : strip->layout().parts)
            for (int y = 0; y < bitmap.height * s; ++y)
                for (int x = 0; x < part.sourceWidth * s; ++x) {
                    const Rgb want = bitmap.at(part.sourceLeft + x / s, y / s);
                    const Rgb got = shown.pixel(origin.x() + part.left + x, origin.y() + y) & 0xFFFFFF;
                    if (got != want) {
                        ADD_FAILURE() << "scale " << s << ", piece " << part.image << " at " << x << "," << y;
                        return;
                    }
                }
    };
    check();
    const int fit = inspector->scale();
    inspector->stripView()->setFocus();
    QTest::keyClick(inspector, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(inspector->scale(), std::min(fit + 1, 16));
    EXPECT_FALSE(inspector->fitting());
    check();
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(inspector, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(inspector->scale(), 1);
    check();
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(inspector, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(inspector->scale(), 16);
    check();
    QTest::keyClick(inspector, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(inspector->scale(), fit);
    EXPECT_TRUE(inspector->fitting());

    // Ctrl+wheel over the picture.
    QWheelEvent wheel(QPointF(10, 10), inspector->stripView()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(inspector->stripView(), &wheel);
    EXPECT_EQ(inspector->scale(), std::min(fit + 1, 16));

    // The copied strip is the bitmap enlarged, whole.
    const QImage copied = inspector->picture(-1);
    ASSERT_EQ(copied.size(), QSize(bitmap.width, bitmap.height) * inspector->scale());
    const int s = inspector->scale();
    for (int y = 0; y < copied.height(); y += s)
        for (int x = 0; x < copied.width(); x += s)
            ASSERT_EQ(copied.pixel(x + s - 1, y + s - 1) & 0xFFFFFF, bitmap.at(x / s, y / s));
}

// The image count of the "# Glyphs" choice decides the pieces and what each
// serves, as it decides what the cell draws; a change of the choice in the
// main window is followed.
TEST_F(InspectorTest, RolesFollowTheImageCount)
{
    folder.write("strip.bmp", stripFile(16, 4, 2));  // 66 x 16: "Auto" gives 4
    showFolder("Auto");
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    auto images = [&] {
        std::vector<int> out;
        for (const pixmoor::StripPart& part : inspector->stripView()->layout().parts)
            out.push_back(part.image);
        return out;
    };
    auto fact = [&](const std::string& name) {
        for (const auto& [key, value] : inspector->factLines())
            if (key == name)
                return value;
        return std::string("<none>");
    };
    EXPECT_EQ(images(), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(fact("Images drawn"), "4 images of 16 x 16; 2 columns at the right never shown");
    struct Step {
        int item;
        std::vector<int> images;
        int count;
    };
    for (const Step& step : {Step{1, {0}, 1}, Step{2, {0, 1}, 2}, Step{3, {0, 1, 2, 3, -1}, 4}}) {
        SCOPED_TRACE(step.item);
        // As the user picks it: the selector's own signal, the page shown
        // again by the window's handler, and the inspector after it.
        maindlg->ComboBox2->setItemIndex(step.item);
        emit maindlg->ComboBox2->activated(step.item);
        EXPECT_EQ(cell(1)->numGlyphs(), step.count);
        EXPECT_EQ(inspector->imageCount(), step.count);
        EXPECT_EQ(images(), step.images);
        EXPECT_EQ(inspector->lookPicture(4).pixels, [&] {
            cell(1)->setEnabled(false);
            auto p = cell(1)->picture().pixels;
            cell(1)->setEnabled(true);
            return p;
        }());
    }
    EXPECT_EQ(fact("\"Auto\" image count"), "4");
    EXPECT_EQ(fact("Key colour"), "#FF00FF (255, 0, 255)");
}

TEST_F(InspectorTest, FactsComeFromTheFile)
{
    folder.write("core.bmp", stripFile(16, 2, 0, bmp::Format::Core4));
    showFolder();
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    std::map<std::string, std::string> facts;
    for (const auto& [key, value] : inspector->factLines())
        facts[key] = value;
    EXPECT_EQ(facts["Name"], "core.bmp");
    EXPECT_EQ(facts["Path"], folder.dir() + "core.bmp");
    EXPECT_EQ(facts["File size"], std::to_string(std::filesystem::file_size(folder.at("core.bmp"))) + " bytes");
    EXPECT_EQ(facts["Width x height"], "32 x 16 pixels");
    EXPECT_EQ(facts["Bits per pixel"], "4");
    EXPECT_EQ(facts["Compression"], "none");
    EXPECT_EQ(facts["Header"], "OS/2 12-byte core header");
    EXPECT_EQ(facts["Palette entries"], "9");  // the table written, cut at the pixels
    EXPECT_EQ(facts["Row order"], "bottom-up");
    EXPECT_EQ(facts["\"Auto\" image count"], "2");
    // As the list shows them.
    ASSERT_EQ(inspector->factsList()->topLevelItemCount(), int(inspector->factLines().size()));
    EXPECT_EQ(inspector->factsList()->topLevelItem(6)->text(1), "OS/2 12-byte core header");
}

// The file changes under the inspector: rewritten in place, replaced by a
// rename, caught half written, deleted and written again. Each time the
// inspector shows what is there now, told by its own signal; the grid is
// not touched.
TEST_F(InspectorTest, FollowsTheFileOnDisk)
{
    const std::string path = folder.write("live.bmp", filledFile(16, 16, 0x102030));
    showFolder();
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    const std::vector<Rgb> gridPixels = cell(1)->glyph().pixels;
    auto colour = [&] { return inspector->bitmap().empty() ? Rgb(1) : inspector->bitmap().at(3, 3); };
    using S = TInspector::Status;
    auto showing = [&](S status, Rgb c) { return [&, status, c] { return inspector->status() == status && colour() == c; }; };

    testing_support::writeBytes(path, filledFile(16, 16, 0x405060));
    EXPECT_TRUE(waitFor(inspector, showing(S::Picture, 0x405060))) << "in place";

    const std::string replacement = folder.write("live.bmp.tmp", filledFile(32, 16, 0x708090));
    std::filesystem::rename(replacement, path);
    EXPECT_TRUE(waitFor(inspector, showing(S::Picture, 0x708090))) << "by rename";
    EXPECT_EQ(inspector->bitmap().width, 32);

    // Watched again after the rename: an in-place write is still seen.
    testing_support::writeBytes(path, filledFile(16, 16, 0xA0B0C0));
    EXPECT_TRUE(waitFor(inspector, showing(S::Picture, 0xA0B0C0))) << "in place after the rename";

    std::vector<std::uint8_t> half = filledFile(16, 16, 0xC0FFEE);
    half.resize(30);
    testing_support::writeBytes(path, half);
    EXPECT_TRUE(waitFor(inspector, [&] { return inspector->status() == S::Broken; })) << "half written";
    EXPECT_EQ(inspector->message(), "Stream read error");
    EXPECT_TRUE(inspector->messageLabel()->isVisible());
    EXPECT_EQ(inspector->messageLabel()->text(), "Stream read error");

    testing_support::writeBytes(path, filledFile(16, 16, 0xC0FFEE));
    EXPECT_TRUE(waitFor(inspector, showing(S::Picture, 0xC0FFEE))) << "whole again";
    EXPECT_FALSE(inspector->messageLabel()->isVisible());

    std::filesystem::remove(path);
    EXPECT_TRUE(waitFor(inspector, [&] { return inspector->status() == S::Missing; })) << "deleted";
    EXPECT_FALSE(inspector->message().empty());

    testing_support::writeBytes(path, filledFile(16, 16, 0x0F0F0F));
    EXPECT_TRUE(waitFor(inspector, showing(S::Picture, 0x0F0F0F))) << "written again";

    EXPECT_TRUE(cell(1)->glyph().pixels == gridPixels);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Every way an editor saves, each followed by an in-place write and the
// same save once more: the inspector shows each new picture, told by its
// own signal.
TEST_F(InspectorTest, FollowsEveryWayOfSaving)
{
    TInspector inspector;
    inspector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector));
    for (const save_ways::Way& way : save_ways::all()) {
        SCOPED_TRACE(way.name);
        FolderTree tree;
        const std::string path = way.layOut(tree, filledFile(16, 16, 0x102030));
        inspector.inspect(path, "glyph.bmp", "Auto", 1);
        ASSERT_EQ(inspector.status(), TInspector::Status::Picture);
        auto shows = [&](Rgb colour) {
            return waitFor(&inspector, [&] {
                return inspector.status() == TInspector::Status::Picture && inspector.bitmap().at(3, 3) == colour;
            });
        };
        way.save(tree, path, filledFile(16, 16, 0x405060));
        EXPECT_TRUE(shows(0x405060)) << "the save";
        save_ways::put(path, filledFile(16, 16, 0x708090));
        EXPECT_TRUE(shows(0x708090)) << "an in-place write after it";
        way.save(tree, path, filledFile(16, 16, 0xA0B0C0));
        EXPECT_TRUE(shows(0xA0B0C0)) << "the same save again";
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A save makes only the pictures that are on the screen, and keeps those
// whose look did not change.
TEST_F(InspectorTest, MakesOnlyWhatIsOnTheScreenAndKeepsWhatDidNotChange)
{
    FolderTree tree;
    const std::string path = tree.write("strip.bmp", stripFile(16, 4));
    TInspector inspector;
    inspector.ImageCountRule = [](const std::string&, int height, int width) { return height ? width / height : 0; };
    inspector.inspect(path, "strip.bmp", "Auto", 1);
    inspector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector));
    // Short and wide, as below the main window: the strip fills the pane,
    // and the table of looks lies below what is shown. A save that changes
    // every look then makes none of them.
    inspector.resize(860, 234);
    InspectorLooksView* looks = inspector.looksView();
    PaintCount strip(inspector.stripView());
    const int painted = strip.paints;
    bmp::Picture everyLook = stripPicture(16, 4);
    for (std::uint8_t& c : everyLook.index)
        c = c == 1 ? 3 : c;
    save_ways::renameOver(path, bmp::encode(everyLook, bmp::Format::Bits24).bytes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.paints > painted; })) << "the strip was not painted again";
    EXPECT_EQ(looks->madePictures(), 0) << "pictures made off the screen";

    // Tab to the table: the pane scrolls to it and it is painted.
    inspector.stripView()->setFocus();
    QTest::keyClick(inspector.stripView(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), looks);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks->madePictures() > 0; })) << "the table was not painted";
    EXPECT_LT(looks->madePictures(), 2 * 15) << "more pictures made than are shown";

    // Tall: every look shown. A save that changes image 3 alone changes the
    // selected look alone; the other looks keep their pictures.
    inspector.resize(1200, 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks->madePictures() == 2 * 15; }))
        << looks->madePictures() << " pictures made";
    auto keys = [&] {
        std::vector<qint64> out;
        for (int i = 0; i < kInspectedLookCount; ++i)
            for (pixmoor::LookFace face : pixmoor::kLookFaces)
                for (bool big : {false, true})
                    out.push_back(looks->pictureKey(i, face, big));
        return out;
    };
    const std::vector<qint64> before = keys();
    bmp::Picture changed = everyLook;
    changed.index[std::size_t(6) * std::size_t(changed.width) + 3 * 16 + 6] = 1;
    save_ways::put(path, bmp::encode(changed, bmp::Format::Bits8).bytes);
    ASSERT_TRUE(waitFor(&inspector, [&] { return inspector.bitmap().at(3 * 16 + 6, 6) == 0x000000; }));
    const std::vector<qint64> after = keys();
    for (int i = 0; i < kInspectedLookCount; ++i) {
        SCOPED_TRACE(kInspectedLooks[i].name);
        const bool selected = kInspectedLooks[i].look == pixmoor::ButtonLook::Selected;
        for (std::size_t k = std::size_t(i) * 6; k < std::size_t(i + 1) * 6; ++k)
            EXPECT_EQ(after[k] == before[k], !selected);
    }
}

// "Inspect" heads a cell's right-button menu: it opens the one inspector on
// that cell's glyph, or shows another glyph in it and brings it forward.
TEST_F(InspectorTest, TheCellsMenuOpensIt)
{
    folder.write("a.bmp", filledFile(16, 16, 0x111111));
    folder.write("b.bmp", filledFile(16, 16, 0x222222));
    showFolder();
    auto inspectFromMenu = [&](int i) {
        QString first;
        QTimer::singleShot(0, maindlg, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            first = menu->actions().value(0)->text();
            QTest::keyClick(menu, Qt::Key_I);
        });
        maindlg->ShowCellMenu(i, cell(i)->mapToGlobal(QPoint(17, 17)));
        QCoreApplication::processEvents();
        return first;
    };
    EXPECT_EQ(inspectFromMenu(1), "&Inspect");
    TInspector* inspector = InspectorOf(*maindlg);
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(inspector->path(), folder.dir() + "a.bmp");
    EXPECT_EQ(inspectFromMenu(2), "&Inspect");
    EXPECT_EQ(InspectorOf(*maindlg), inspector);
    EXPECT_EQ(inspector->path(), folder.dir() + "b.bmp");
    EXPECT_FALSE(cell(1)->down());
    EXPECT_FALSE(cell(2)->down());
}

// A cell selected with the left button while the inspector is open is
// shown in it; the disabled look is marked as the grid shows it.
TEST_F(InspectorTest, FollowsTheGridsSelectionAndLook)
{
    folder.write("a.bmp", filledFile(16, 16, 0x111111));
    folder.write("b.bmp", filledFile(32, 16, 0x222222));
    showFolder();
    park();
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->looksView()->gridLook(), 0);

    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(inspector->path(), folder.dir() + "b.bmp");
    EXPECT_EQ(inspector->imageCount(), 2);
    EXPECT_EQ(inspector->looksView()->gridLook(), 3);  // selected (the pointer on it: no pattern either way)
    EXPECT_EQ(InspectorOf(*maindlg), inspector);

    QTest::mouseClick(maindlg->SpeedButton7, Qt::LeftButton, {}, QPoint(19, 18));
    EXPECT_EQ(inspector->looksView()->gridLook(), 4);
    QTest::mouseClick(maindlg->SpeedButton7, Qt::LeftButton, {}, QPoint(19, 18));
    EXPECT_EQ(inspector->looksView()->gridLook(), 3);

    // Raising the selected cell again shows nothing new.
    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(inspector->path(), folder.dir() + "b.bmp");

    // Closed, it follows nothing.
    inspector->close();
    QTest::mouseClick(cell(1), Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(inspector->path(), folder.dir() + "b.bmp");
    EXPECT_FALSE(inspector->isVisible());
}

TEST_F(InspectorTest, WorkedFromTheKeyboardAndNamedForAssistiveTechnology)
{
    folder.write("<b>bold<i> & [*].bmp", stripFile(16, 2));
    showFolder();
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);

    // The name is shown as text, never read as markup.
    EXPECT_EQ(inspector->windowHandle()->title(), "<b>bold<i> & [*].bmp - Glyph Inspector");
    EXPECT_EQ(inspector->factsList()->topLevelItem(0)->text(1), "<b>bold<i> & [*].bmp");

    auto name = [](QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        return face ? face->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(inspector->scaleBox()), "Enlargement");
    EXPECT_EQ(name(inspector->copyButton()), "Copy Picture");
    EXPECT_EQ(name(inspector->saveButton()), "Save Picture As...");
    EXPECT_EQ(name(inspector->stripView()), "Enlarged glyph");
    EXPECT_EQ(name(inspector->factsList()), "Facts");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(inspector->stripView())->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(inspector)->role(), QAccessible::Dialog);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(inspector->stripView())
                    ->text(QAccessible::Description)
                    .contains("enlarged"));

    // Tab goes round every part in a fixed cycle, the pictures among them,
    // and Shift+Tab the other way round.
    inspector->activateWindow();
    inspector->scaleBox()->setFocus();
    auto walk = [](Qt::KeyboardModifiers modifiers, int steps) {
        std::vector<QWidget*> order;
        for (int i = 0; i < steps; ++i) {
            order.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        }
        return order;
    };
    const std::vector<QWidget*> parts = {inspector->scaleBox(),      inspector->findChild<QPushButton*>("fit"),
                                         inspector->pixelGridBox(),  inspector->copyButton(),
                                         inspector->saveButton(),    inspector->compareButton(),
                                         inspector->stripView(),     inspector->looksView(),
                                         inspector->scalesView(),    inspector->factsList()};
    const int n = int(parts.size());
    const std::vector<QWidget*> round = walk(Qt::NoModifier, 2 * n);
    const std::vector<QWidget*> cycle(round.begin(), round.begin() + n);
    const std::vector<QWidget*> again(round.begin() + n, round.end());
    EXPECT_EQ(again, cycle) << "not a fixed cycle";
    EXPECT_EQ(cycle, parts);
    inspector->factsList()->setFocus();
    std::vector<QWidget*> back = walk(Qt::ShiftModifier, n);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, parts) << "Shift+Tab does not go back the same way";

    // A file caught half written: the problem is told among the parts, and
    // the picture, showing nothing, keeps its place in the cycle.
    std::vector<std::uint8_t> half = stripFile(16, 2);
    half.resize(30);
    testing_support::writeBytes(inspector->path(), half);
    ASSERT_TRUE(waitFor(inspector, [&] { return inspector->status() == TInspector::Status::Broken; }));
    inspector->scaleBox()->setFocus();
    std::vector<QWidget*> broken = parts;
    broken.insert(broken.begin() + 6, inspector->messageLabel());
    EXPECT_EQ(walk(Qt::NoModifier, n + 1), broken);
    testing_support::writeBytes(inspector->path(), stripFile(16, 2));
    ASSERT_TRUE(waitFor(inspector, [&] { return inspector->status() == TInspector::Status::Picture; }));

    // The arrow keys walk the pixels as the pointer does.
    inspector->stripView()->setFocus();
    QTest::keyClick(inspector->stripView(), Qt::Key_Right);
    EXPECT_EQ(inspector->pointerText(), "x 0, y 0: #FF00FF (255, 0, 255), transparent (the key colour of image 0)");
    QTest::keyClick(inspector->stripView(), Qt::Key_Right);
    QTest::keyClick(inspector->stripView(), Qt::Key_Right);
    QTest::keyClick(inspector->stripView(), Qt::Key_Down);
    QTest::keyClick(inspector->stripView(), Qt::Key_Down);
    EXPECT_EQ(inspector->pointerText(), "x 2, y 2: #000000 (0, 0, 0), drawn (image 0)");
    QTest::keyClick(inspector->stripView(), Qt::Key_End);
    EXPECT_EQ(inspector->pointerText(), "x 31, y 15: #FF00FF (255, 0, 255), transparent (the key colour of image 1)");

    // And the pointer itself, over image 1.
    InspectorStripView* strip = inspector->stripView();
    const pixmoor::StripPart& second = strip->layout().parts.at(1);
    const int s = inspector->scale();
    // Sent to the picture itself: on the offscreen platform the pointer
    // finds whichever window it meets first where windows overlap.
    const QPointF over = strip->stripOrigin() + QPoint(second.left + 8 * s + s / 2, 8 * s);
    QMouseEvent move(QEvent::MouseMove, over, strip->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    EXPECT_EQ(inspector->pointerText(), "x 24, y 8: #FFFFFF (255, 255, 255), drawn (image 1)");

    // Escape and Ctrl+W close it; the menu's item brings it back.
    QTest::keyClick(inspector->stripView(), Qt::Key_Escape);
    EXPECT_FALSE(inspector->isVisible());
    inspect(1);
    EXPECT_TRUE(inspector->isVisible());
    QTest::keyClick(inspector->factsList(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(inspector->isVisible());
}

// Its size and place go to a section of their own; every other byte of the
// settings file stays as it was, and a window closed where it was opened
// writes nothing.
TEST_F(InspectorTest, KeepsItsSizeAndPlaceInASectionOfItsOwn)
{
    folder.write("a.bmp", filledFile(16, 16, 0x111111));
    showFolder();
    const std::string settings = maindlg->SettingsFile;
    const std::string before = "; kept as written\r\n[Program]\r\nProgramName=Pixmoor!\r\nVersion=0.9\r\n"
                               "[Preferences]\r\n  NumGlyphs = 0 \r\nCurrentDir=" +
                               folder.dir() + "\r\n[Saved Dirs]\r\nDirCount=0\r\n";
    testing_support::writeText(settings, before);

    // A place clear of the grid's cells, below them.
    QRect cells;
    for (const TSpeedButton* c : maindlg->GlyphButtons)
        cells |= QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    const QRect screen = maindlg->screen()->availableGeometry();
    const QPoint clear(screen.left() + 10, cells.bottom() + 10);
    const int height = screen.bottom() - clear.y() - 20;
    ASSERT_GE(height, 140) << "no room below the cells";

    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    inspector->resize(500, height);
    inspector->move(clear);
    inspector->close();
    const std::string after = readFile(settings);
    ASSERT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size()), "[Inspector]\r\nWidth=500\r\nHeight=" + std::to_string(height) +
                                               "\r\nLeft=" + std::to_string(inspector->pos().x()) + "\r\nTop=" +
                                               std::to_string(inspector->pos().y()) + "\r\n");

    // Shown again and closed where it was: nothing is written.
    InspectCell(*maindlg, 1);
    inspector->close();
    EXPECT_EQ(readFile(settings), after);

    // A new window takes the size and place kept; a changed size changes
    // only its own values.
    delete InspectorOf(*maindlg);
    inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->size(), QSize(500, height));
    EXPECT_EQ(inspector->pos(), clear);
    inspector->resize(480, height - 1);
    inspector->close();
    std::string changed = after;
    changed.replace(changed.find("Width=500"), 9, "Width=480");
    changed.replace(changed.find("Height="), 7 + std::to_string(height).size(), "Height=" + std::to_string(height - 1));
    EXPECT_EQ(readFile(settings), changed);

    // A place kept over the grid, as a window closed there before leaves
    // it, is not taken: the window opens clear of the cells.
    delete InspectorOf(*maindlg);
    testing_support::writeText(settings, before + "[Inspector]\r\nWidth=700\r\nHeight=500\r\nLeft=" +
                                             std::to_string(cells.left()) + "\r\nTop=" +
                                             std::to_string(cells.top()) + "\r\n");
    inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    EXPECT_FALSE(inspector->frameGeometry().intersects(cells));
    inspector->close();
}

TEST_F(InspectorTest, PicturesGoToTheClipboardToAFileAndByDrag)
{
    folder.write("strip.bmp", stripFile(16, 4));
    showFolder();
    TInspector* inspector = inspect(1);
    ASSERT_NE(inspector, nullptr);
    inspector->setScale(3);

    // A look keeps its transparency: the pixels the cell leaves alone.
    const QImage up = inspector->picture(0);
    ASSERT_EQ(up.size(), QSize(34 * 3, 34 * 3));
    const pixmoor::CellPicture cellPicture = inspector->lookPicture(0);
    for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x)
            ASSERT_EQ(up.pixel(x, y), cellPicture.raw(x / 3, y / 3)) << x << "," << y;

    inspector->copyPicture(3);
    EXPECT_EQ(Clipboard().image().convertToFormat(QImage::Format_ARGB32), inspector->picture(3));

    std::string asked;
    const std::string file = folder.at("picked.png");
    TInspector::SaveFileChooser = [&](QWidget*, const std::string& suggested) {
        asked = suggested;
        return file;
    };
    inspector->savePictureAs(4);
    EXPECT_EQ(asked, folder.dir() + "strip-disabled.png");
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(file), "PNG"));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), inspector->picture(4));

    // A name typed without an ending gets ".png"; one with an ending is
    // kept as typed.
    struct Typed {
        const char* typed;
        const char* written;
    };
    folder.makeFolder("in.folder");
    for (const Typed& t : {Typed{"typed", "typed.png"}, Typed{".hidden", ".hidden.png"}, Typed{"up.image", "up.image"},
                           Typed{"in.folder/typed", "in.folder/typed.png"}}) {
        SCOPED_TRACE(t.typed);
        TInspector::SaveFileChooser = [&](QWidget*, const std::string&) { return folder.at(t.typed); };
        inspector->savePictureAs(0);
        QImage written;
        EXPECT_TRUE(written.load(QString::fromStdString(folder.at(t.written)), "PNG"));
        EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32), inspector->picture(0));
    }

    const std::unique_ptr<QMimeData> dragged(inspector->dragData());
    ASSERT_EQ(dragged->urls().size(), 1);
    EXPECT_EQ(pixmoor::localPathOfUrl(dragged->urls()[0]), folder.dir() + "strip.bmp");
    EXPECT_EQ(qvariant_cast<QImage>(dragged->imageData()).convertToFormat(QImage::Format_ARGB32),
              inspector->picture(-1));
}

}  // namespace
