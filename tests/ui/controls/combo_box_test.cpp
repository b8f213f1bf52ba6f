// The drop-down list: choosing by code fires nothing and out-of-range
// positions choose none; the user's picks by keys and mouse fire OnChange at
// each step; an error in OnChange reaches the error box, not Qt; a sorted
// list puts each item at its place, letter case aside, and the chosen item
// stays chosen through additions and removals; and every drop-down list
// opens with lines of its item height.
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "core/text/errors.h"
#include "ui/forms/application.h"
#include "ui/controls/combo_box.h"
#include "ui/files/directory_list_box.h"
#include "ui/files/drive_combo_box.h"
#include "ui/files/filter_combo_box.h"
#include "ui/forms/form.h"

namespace {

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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        combo->setFocus();
    }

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
    combo->setItemIndex(0);
    showFocused();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    // Already on the first item: nothing is chosen, nothing fires.
    QTest::keyClick(combo, Qt::Key_Up);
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
    combo->setItemIndex(1);
    showFocused();
    BoxRecorder recorder;
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->Text(), "4");
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[1].title, "Pixmoor!");
    EXPECT_EQ(recorder.boxes[1].text, "Cannot open file /x/a.bmp");
}

TEST_F(ComboBoxTest, ASortedListPlacesItemsIgnoringLetterCaseAndKeepsTheChoice)
{
    combo->setItemIndex(2);  // "2"
    combo->setSorted(true);
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"1", "2", "4", "Auto"}));
    EXPECT_EQ(combo->Text(), "2");
    struct Case {
        const char* add;
        std::vector<std::string> items;
        int chosen;
    };
    // Equal but for case, a newcomer goes after the items already there;
    // A-Z count as a-z, so '_' comes before every letter, and UTF-8 after.
    const Case cases[] = {
        {"/b", {"/b", "1", "2", "4", "Auto"}, 2},
        {"auto", {"/b", "1", "2", "4", "Auto", "auto"}, 2},
        {"/B", {"/b", "/B", "1", "2", "4", "Auto", "auto"}, 3},
        {"AUTO", {"/b", "/B", "1", "2", "4", "Auto", "auto", "AUTO"}, 3},
        {"\xc3\xa9", {"/b", "/B", "1", "2", "4", "Auto", "auto", "AUTO", "\xc3\xa9"}, 3},
        {"_", {"/b", "/B", "1", "2", "4", "_", "Auto", "auto", "AUTO", "\xc3\xa9"}, 3},
        {"2", {"/b", "/B", "1", "2", "2", "4", "_", "Auto", "auto", "AUTO", "\xc3\xa9"}, 3},
    };
    for (const Case& c : cases) {
        combo->AddItem(c.add);
        EXPECT_EQ(combo->Items(), c.items) << c.add;
        EXPECT_EQ(combo->ItemIndex(), c.chosen) << c.add;
        EXPECT_EQ(combo->Text(), "2") << c.add;
        ASSERT_EQ(combo->count(), combo->ItemCount());
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_EQ(combo->itemText(i).toStdString(), c.items[std::size_t(i)]);
    }

    // Removing another item keeps the choice on its item; removing the
    // chosen one leaves none chosen; a position outside does nothing.
    combo->DeleteItem(0);
    EXPECT_EQ(combo->Text(), "2");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->DeleteItem(9);
    combo->DeleteItem(-1);
    combo->DeleteItem(10);
    EXPECT_EQ(combo->Text(), "2");
    combo->DeleteItem(2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"/B", "1", "2", "4", "_", "Auto", "auto", "AUTO"}));
    // With nothing chosen, an addition to an emptied list chooses nothing.
    combo->ClearItems();
    combo->AddItem("x");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(changes.empty());
}

}  // namespace

namespace {

TEST(DropDownLists, EveryLineOfTheOpenListIsTheItemHeightHigh)
{
    TApplication app;
    TForm window;
    window.setFixedClientSize(300, 200);
    auto* plain = new TComboBox(&window);
    for (const char* item : {"Auto", "1", "2", "4"})
        plain->AddItem(item);
    auto* filter = new TFilterComboBox(&window);
    filter->setFilter("Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*");
    auto* drives = new TDriveComboBox(&window);
    int top = 10;
    for (QComboBox* combo : std::initializer_list<QComboBox*>{plain, filter, drives}) {
        combo->setGeometry(10, top, 235, 21);
        top += 30;
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto lineHeights = [](QComboBox* combo) {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        std::vector<int> heights;
        for (int row = 0; row < combo->count(); ++row)
            heights.push_back(list->visualRect(list->model()->index(row, 0)).height());
        combo->hidePopup();
        return heights;
    };
    EXPECT_EQ(plain->ItemHeight(), 13);
    EXPECT_EQ(filter->ItemHeight(), 13);
    EXPECT_EQ(drives->ItemHeight(), 13);
    EXPECT_EQ(lineHeights(plain), std::vector<int>(4, 13));
    EXPECT_EQ(lineHeights(filter), std::vector<int>(2, 13));
    EXPECT_EQ(lineHeights(drives), std::vector<int>(std::size_t(drives->count()), 13));
    // The drive pictures fit in their lines.
    EXPECT_LE(drives->iconSize().height(), 13);

    plain->setItemHeight(20);
    EXPECT_EQ(lineHeights(plain), std::vector<int>(4, 20));
}

}  // namespace
