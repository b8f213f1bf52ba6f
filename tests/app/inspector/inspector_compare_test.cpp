// What a save changed, as the inspector tells it: in its facts at once, and
// in its Compare window side by side, flicking and as a mask of the changed
// pixels, counted for the strip and each image in text a screen reader
// reads; pictures of other sizes by their common top-left area; earlier
// versions and other glyph files from the file dialog, a drop and the grid's
// menu; all of it from the keyboard. Pictures are read back as art, one
// letter a source pixel.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QPointer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/inspector/InspectorCompare.h"
#include "app/main_window/CellMenu.h"
#include "core/images/glyph_changes.h"
#include "support/file_bytes.h"
#include "app/inspector/inspected_art.h"
#include "support/widget_render.h"
#include "ui/text/file_url.h"

namespace {

using inspected_art::file;
using inspected_art::shownArt;
using Mode = TInspectorCompare::Mode;

// Two images of 4 x 4 and a column no image takes.
const std::vector<std::string> kBefore = {
    "mkkmmrrmm",
    "mkkmmrrmm",
    "mmmmmmmmm",
    "mmmmmmmmm",
};
// One pixel changed in image 0, two in image 1.
const std::vector<std::string> kAfter = {
    "mkwmmrrmm",
    "mkkmmrbmm",
    "mmmmmmmbm",
    "mmmmmmmmm",
};

QString nameOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class InspectorCompareTest : public inspected_art::InspectedArtTest {
protected:
    void TearDown() override
    {
        TInspectorCompare::OpenFileChooser = nullptr;
        InspectedArtTest::TearDown();
    }

    // Presses the button of the accelerator Alt+`key` in `window`: visibly,
    // so its click comes a moment later, once `done` holds.
    static bool accelerator(QWidget* window, Qt::Key key, const std::function<bool()>& done)
    {
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key, Qt::AltModifier);
        return QTest::qWaitFor(done, 5000);
    }

    // The Compare window opened from the inspector's keyboard.
    TInspectorCompare* openCompare(TInspector* inspector)
    {
        const auto open = [inspector] {
            const QPointer<TInspectorCompare> compare = inspector->findChild<TInspectorCompare*>();
            return compare && compare->isVisible();
        };
        EXPECT_TRUE(accelerator(inspector, Qt::Key_M, open)) << "Alt+M did not open Compare";
        TInspectorCompare* compare = inspector->compareWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(compare));
        return compare;
    }

    static bool inMode(TInspectorCompare* compare, Qt::Key key, Mode mode)
    {
        return accelerator(compare, key, [=] { return compare->view()->mode() == mode; });
    }

    // What the view shows at the place of the current picture, and of the
    // other, as art.
    static std::string current(TInspectorCompare* compare, int width, int height,
                               const glyph_art::Legend& colours = inspected_art::legend())
    {
        InspectorCompareView* view = compare->view();
        return shownArt(widget_render::rendered(*view), view->currentRect().topLeft(), width, height, view->scale(),
                        colours);
    }
    static std::string other(TInspectorCompare* compare, int width, int height)
    {
        InspectorCompareView* view = compare->view();
        return shownArt(widget_render::rendered(*view), view->otherRect().topLeft(), width, height, view->scale());
    }
};

// The letters of the marked picture: the mark, and the veiled colours of
// black, red, blue and magenta, three parts white to one.
const glyph_art::Legend& markLegend()
{
    static const glyph_art::Legend colours = glyph_art::legend(
        {{'X', pixmoor::kChangeMark}, {'K', 0xBFBFBF}, {'R', 0xFFBFBF}, {'B', 0xBFBFFF}, {'M', 0xFFBFFF},
         {'p', 0xFFDFFF}, {'q', 0xDFDFDF}});
    return colours;
}

TEST_F(InspectorCompareTest, ASaveTellsWhatItChangedInTheFactsAndInCompare)
{
    folder.write("glyph.bmp", file(kBefore));
    TInspector* inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    ASSERT_EQ(inspector->imageCount(), 2);
    EXPECT_EQ(fact(inspector, "Last save"), "<none>");

    ASSERT_TRUE(rewrite(inspector, file(kAfter), [&] { return fact(inspector, "Last save") != "<none>"; }));
    EXPECT_EQ(fact(inspector, "Last save"), "3 pixels changed");
    const auto items = inspector->factsList()->findItems(QStringLiteral("Last save"), Qt::MatchExactly, 0);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(1), "3 pixels changed");

    TInspectorCompare* compare = openCompare(inspector);
    EXPECT_EQ(compare->otherBox()->currentText().left(18), "The version before");
    EXPECT_EQ(compare->countLabel()->text(), "3 pixels changed");
    EXPECT_EQ(nameOf(compare->countLabel()), "3 pixels changed");
    EXPECT_EQ(compare->imagesLabel()->text(), "Image 0: 1 pixel changed; image 1: 2 pixels changed");
    EXPECT_FALSE(compare->messageLabel()->isVisible());

    // Side by side: now, and the version before.
    EXPECT_TRUE(compare->modeButton(Mode::SideBySide)->isChecked());
    EXPECT_EQ(current(compare, 9, 4), glyph_art::lines(kAfter));
    EXPECT_EQ(other(compare, 9, 4), glyph_art::lines(kBefore));

    // The changed pixels marked over the veiled current picture.
    ASSERT_TRUE(inMode(compare, Qt::Key_P, Mode::Changes));
    EXPECT_EQ(current(compare, 9, 4, markLegend()), glyph_art::lines({
                                                        "MKXMMRRMM",
                                                        "MKKMMRXMM",
                                                        "MMMMMMMXM",
                                                        "MMMMMMMMM",
                                                    }));
    EXPECT_TRUE(compare->view()->otherRect().isEmpty());

    // Flicking: by hand with Space on the picture, then by itself.
    compare->flickBox()->setChecked(false);
    ASSERT_TRUE(inMode(compare, Qt::Key_L, Mode::Flick));
    EXPECT_FALSE(compare->flicking());
    compare->view()->setFocus();
    EXPECT_EQ(current(compare, 9, 4), glyph_art::lines(kAfter));
    QTest::keyClick(compare->view(), Qt::Key_Space);
    EXPECT_TRUE(compare->view()->showingOther());
    EXPECT_EQ(current(compare, 9, 4), glyph_art::lines(kBefore));
    QTest::keyClick(compare->view(), Qt::Key_Space);
    EXPECT_FALSE(compare->view()->showingOther());
    QSignalSpy flipped(compare->view(), &InspectorCompareView::flipped);
    compare->flickBox()->setChecked(true);
    EXPECT_TRUE(compare->flicking());
    ASSERT_TRUE(flipped.wait(5000)) << "it did not flick by itself";
    ASSERT_TRUE(flipped.count() >= 2 || flipped.wait(5000));
    ASSERT_TRUE(inMode(compare, Qt::Key_S, Mode::SideBySide));
    EXPECT_FALSE(compare->flicking());

    // The next save follows: the version before is now the one just shown.
    std::vector<std::string> third = kAfter;
    third[0][1] = 'w';
    ASSERT_TRUE(rewrite(inspector, file(third), [&] { return fact(inspector, "Last save") == "1 pixel changed"; }));
    EXPECT_EQ(compare->countLabel()->text(), "1 pixel changed");
    EXPECT_EQ(compare->imagesLabel()->text(), "Image 0: 1 pixel changed; image 1: no pixel changed");
    // Two versions back is the first.
    ASSERT_EQ(compare->otherBox()->count(), 2);
    compare->otherBox()->setCurrentIndex(1);
    emit compare->otherBox()->activated(1);
    EXPECT_EQ(compare->countLabel()->text(), "4 pixels changed");
    EXPECT_EQ(other(compare, 9, 4), glyph_art::lines(kBefore));
    // A version picked stays picked through a save.
    ASSERT_TRUE(rewrite(inspector, file(kBefore), [&] { return fact(inspector, "Last save") == "4 pixels changed"; }));
    EXPECT_EQ(compare->countLabel()->text(), "No pixel changed");

    // The per-image counts follow the image count.
    maindlg->ComboBox2->setItemIndex(1);  // "1"
    emit maindlg->ComboBox2->activated(1);
    ASSERT_EQ(inspector->imageCount(), 1);
    EXPECT_EQ(compare->imagesLabel()->text(), "");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(InspectorCompareTest, OtherSizesCompareByTheirCommonTopLeftArea)
{
    folder.write("glyph.bmp", file({
                                  "kkbb",
                                  "kkbb",
                                  "mmmm",
                                  "mmmm",
                              }));
    TInspector* inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    // Wider and lower: the compared area is 4 x 3.
    const std::vector<std::string> wide = {
        "kkrbmm",
        "kkbbmk",
        "mmmrmm",
    };
    ASSERT_TRUE(rewrite(inspector, file(wide), [&] { return inspector->bitmap().width == 6; }));
    EXPECT_EQ(fact(inspector, "Last save"), "2 pixels changed, in the top-left 4 x 3 both have");
    TInspectorCompare* compare = openCompare(inspector);
    EXPECT_EQ(compare->countLabel()->text(), "2 pixels changed, in the top-left 4 x 3 both have");
    ASSERT_TRUE(compare->changes().has_value());
    EXPECT_TRUE(compare->changes()->sizesDiffer);
    // Each shown at its own size.
    EXPECT_EQ(compare->view()->currentRect().size(), QSize(6, 3) * compare->view()->scale());
    EXPECT_EQ(compare->view()->otherRect().size(), QSize(4, 4) * compare->view()->scale());
    compare->setMode(Mode::Changes);
    EXPECT_EQ(current(compare, 6, 3, markLegend()), glyph_art::lines({
                                                         "KKXBpp",
                                                         "KKBBpq",
                                                         "MMMXpp",
                                                     }));
}

TEST_F(InspectorCompareTest, ComparesWithAnotherFileFromTheDialogADropAndTheGrid)
{
    folder.write("a.bmp", file({"kkk", "kwk", "mmm"}));
    folder.write("b.bmp", file({"kkk", "kkk", "mmm"}));
    folder.write("c.bmp", file({"www", "kwk", "mmm"}));
    // Out of the grid, which would tell it cannot load it.
    appFolder.write("d.bmp", std::string("not a bitmap"));
    TInspector* inspector = inspectCell(1);
    ASSERT_NE(inspector, nullptr);

    // Nothing to compare yet: said so, and how to get something.
    TInspectorCompare* compare = openCompare(inspector);
    EXPECT_FALSE(compare->changes().has_value());
    EXPECT_TRUE(compare->messageLabel()->isVisible());
    EXPECT_TRUE(compare->messageLabel()->text().contains("Compare With File..."));
    EXPECT_FALSE(compare->countLabel()->isVisible());

    // The file dialog, from the keyboard.
    std::string askedIn;
    TInspectorCompare::OpenFileChooser = [&](QWidget*, const std::string& folderShown) {
        askedIn = folderShown;
        return folder.at("b.bmp");
    };
    ASSERT_TRUE(accelerator(compare, Qt::Key_F, [&] { return !askedIn.empty(); }));
    EXPECT_EQ(askedIn, folder.root);
    EXPECT_EQ(compare->otherBox()->currentText(), "File: b.bmp");
    EXPECT_EQ(compare->countLabel()->text(), "1 pixel changed");
    EXPECT_EQ(other(compare, 3, 3), glyph_art::lines({"kkk", "kkk", "mmm"}));

    // A drop of another.
    auto drop = [&](const std::string& path) {
        QMimeData data;
        data.setUrls({pixmoor::fileUrl(path)});
        const QPoint at = compare->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(compare, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(compare, &dropped);
    };
    drop(folder.at("c.bmp"));
    EXPECT_EQ(compare->otherBox()->currentText(), "File: c.bmp");
    EXPECT_EQ(compare->countLabel()->text(), "3 pixels changed");

    // One that is no bitmap: told in the window, and c is still compared.
    drop(appFolder.at("d.bmp"));
    EXPECT_TRUE(compare->messageLabel()->isVisible());
    EXPECT_TRUE(compare->messageLabel()->text().startsWith("Cannot compare with d.bmp: ")) <<
        compare->messageLabel()->text().toStdString();
    EXPECT_EQ(compare->countLabel()->text(), "3 pixels changed");

    // From the grid: the shortcut compares the selected glyph with the
    // inspected one, from the main window, where the selector has the keys.
    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(17, 17));  // selected, and inspected
    InspectCell(*maindlg, 1);                                       // the inspector back on a
    ASSERT_EQ(testing_support::selectedCell(), 2);
    ASSERT_EQ(inspector->path(), folder.dir() + "a.bmp");
    QApplication::setActiveWindow(maindlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(maindlg));
    QTest::keyClick(maindlg->ComboBox2, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(compare->otherBox()->currentText(), "File: b.bmp");
    EXPECT_EQ(compare->countLabel()->text(), "1 pixel changed");

    // And a glyph's menu, on the glyph under the pointer.
    const auto fromMenu = [&](int i) {
        bool enabled = false;
        QTimer::singleShot(0, maindlg, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == "Co&mpare With Inspected")
                    enabled = action->isEnabled();
            QTest::keyClick(menu, Qt::Key_M);
            if (QApplication::activePopupWidget() == menu)
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        maindlg->ShowCellMenu(i, cell(i)->mapToGlobal(QPoint(17, 17)));
        QCoreApplication::processEvents();
        return enabled;
    };
    EXPECT_TRUE(fromMenu(3));
    EXPECT_EQ(compare->otherBox()->currentText(), "File: c.bmp");
    EXPECT_EQ(inspector->path(), folder.dir() + "a.bmp") << "the inspector keeps its glyph";

    // Closed with the inspector; the item is greyed and does nothing then.
    inspector->close();
    EXPECT_FALSE(compare->isVisible());
    EXPECT_FALSE(fromMenu(1));
    EXPECT_FALSE(compare->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

// Its own keys: Tab goes round every control; each is named, the picture a
// graphic; the file going missing is told; Escape closes it.
TEST_F(InspectorCompareTest, WorkedFromTheKeyboardAndNamedForAssistiveTechnology)
{
    folder.write("a.bmp", file({"kk", "mm"}));
    TInspector* inspector = inspectCell();
    ASSERT_NE(inspector, nullptr);
    ASSERT_TRUE(rewrite(inspector, file({"kw", "mm"}), [&] { return fact(inspector, "Last save") != "<none>"; }));
    TInspectorCompare* compare = openCompare(inspector);
    ASSERT_TRUE(QTest::qWaitForWindowActive(compare));
    EXPECT_EQ(compare->windowHandle()->title(), "a.bmp - Compare");

    compare->otherBox()->setFocus();
    std::vector<QWidget*> order;
    for (int i = 0; i < 20 && (order.empty() || QApplication::focusWidget() != order.front()); ++i) {
        order.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* control : std::vector<QWidget*>{compare->otherBox(), compare->fileButton(),
                                                  compare->modeButton(Mode::SideBySide), compare->countLabel(),
                                                  compare->view()})
        EXPECT_NE(std::find(order.begin(), order.end(), control), order.end()) << nameOf(control).toStdString();

    const auto relations = QAccessible::queryAccessibleInterface(compare->otherBox())->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations[0].first->text(QAccessible::Name), "Compare with:");
    EXPECT_EQ(nameOf(compare->fileButton()), "Compare With File...");
    EXPECT_EQ(nameOf(compare->modeButton(Mode::Changes)), "Changed pixels");
    EXPECT_EQ(nameOf(compare->flickBox()), "Automatically");
    EXPECT_EQ(nameOf(compare->view()), "Comparison");
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(compare->view());
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_TRUE(picture->text(QAccessible::Description).startsWith("Now, and beside it the version shown at "));
    EXPECT_EQ(nameOf(inspector->compareButton()), "Compare...");

    // The file gone: nothing to compare, and said so.
    std::filesystem::remove(inspector->path());
    // Compare follows the inspector's whole showing, which ends after its
    // pictures.
    QSignalSpy shown(inspector, &TInspector::refreshed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inspector->status() == TInspector::Status::Missing; }, 5000));
    ASSERT_TRUE(!shown.isEmpty() || shown.wait(5000)) << "the showing of the missing file did not end";
    EXPECT_FALSE(compare->changes().has_value());
    EXPECT_TRUE(compare->messageLabel()->text().startsWith("The inspected file shows no picture now"));

    QTest::keyClick(compare->view(), Qt::Key_Escape);
    EXPECT_FALSE(compare->isVisible());
    EXPECT_TRUE(inspector->isVisible());

    // Its size kept in a section of its own, also when the inspector goes
    // while it is open.
    compare = openCompare(inspector);
    compare->resize(500, 400);
    delete inspector;
    const std::string settings = readFile(maindlg->SettingsFile);
    EXPECT_NE(settings.find("[Compare]\nWidth=500\nHeight=400\n"), std::string::npos) << settings;
}

}  // namespace
