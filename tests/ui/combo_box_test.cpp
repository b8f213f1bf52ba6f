// The drop-down list: choosing by code fires nothing and out-of-range
// positions choose none; the user's picks by keys and mouse fire OnChange at
// each step; an error in OnChange reaches the error box, not Qt.
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_recorder.h"
#include "core/errors.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/form.h"

namespace {

// Drives a four-item list in a real window and records what its change handler sees. SetUp builds
// the list anew for each test, and the handler appends the chosen text to changes, which the tests
// compare with the steps they made. Tests that send keys or clicks call showFocused first;
// choosing from code needs no visible window. The last test swaps the handler for one that throws
// and reads the message boxes instead.
class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setFixedClientSize(200, 100);
        combo = new TComboBox(&window);
        combo->setGeometry(10, 10, 60, 21);
        for (const char* item : {"Auto", "1", "2", "4"})
            combo->AddItem(item);
        combo->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, combo);
            changes.push_back(combo->Text());
        };
    }

    void showFocused()
    {
        window.show();
        // A failed ASSERT here leaves only this helper; the test itself runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        combo->setFocus();
    }

    // Declared before the window, so the application exists before any widget and is destroyed
    // after them.
    TApplication app;
    TForm window;
    TComboBox* combo = nullptr;
    std::vector<std::string> changes;
};

TEST_F(ComboBoxTest, ChoosingFromCodeFiresNothingAndOutOfRangeChoosesNone)
{
    struct Case {
        int index;
        int chosen;
        const char* text;
    };
    // Four items make 0 to 3 valid. Valid and invalid positions alternate, so each invalid one has
    // a choice to clear: 4 must drop "Auto" and -7 must drop "4".
    const Case cases[] = {{2, 2, "2"}, {-1, -1, ""}, {0, 0, "Auto"}, {4, -1, ""}, {3, 3, "4"}, {-7, -1, ""}};
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    for (const Case& c : cases) {
        combo->setItemIndex(c.index);
        EXPECT_EQ(combo->ItemIndex(), c.chosen) << c.index;
        EXPECT_EQ(combo->Text(), c.text) << c.index;
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, ArrowKeysFireAtEachStep)
{
    // Choosing from code fires nothing, so changes is still empty when the keys begin.
    combo->setItemIndex(0);
    showFocused();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    // Already on the first item: nothing is chosen, nothing fires.
    QTest::keyClick(combo, Qt::Key_Up);
    // The positions run 0, 1, 2, 1, 0; the fifth key adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "2", "1", "Auto"}));
}

TEST_F(ComboBoxTest, AMouseChoiceInTheDropDownFiresOnce)
{
    // The drop-down ignores a release that comes within a double-click
    // interval of its opening; let no time count as that interval here.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(0);
    showFocused();
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QCoreApplication::processEvents();
    // Row 2 is the third item, "2". visualRect is in viewport coordinates, which is why the mouse
    // events go to the viewport and not to the list.
    const QPoint item(list->viewport()->width() / 2, list->visualRect(list->model()->index(2, 0)).center().y());
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    hints->setMouseDoubleClickInterval(interval);
    EXPECT_FALSE(list->window()->isVisible());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, std::vector<std::string>{"2"});
}

TEST_F(ComboBoxTest, AnErrorInTheChangeHandlerIsShownAndTheChoiceStands)
{
    app.setTitle("Pixmoor!");
    combo->OnChange = [](QObject*) { throw pixmoor::FileOpenError("/x/a.bmp"); };
    // Done from code, so the throwing handler is not called before the recorder is in place.
    combo->setItemIndex(1);
    showFocused();
    BoxRecorder recorder;
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->Text(), "4");
    // From position 1 the keys step to 2 and 3, and the handler throws at both. Two boxes show
    // that the first error did not stop the second step.
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[1].title, "Pixmoor!");
    EXPECT_EQ(recorder.boxes[1].text, "Cannot open file /x/a.bmp");
}

}  // namespace
