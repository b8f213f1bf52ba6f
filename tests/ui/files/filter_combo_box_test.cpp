// The filter selector: its entries from the filter text, the first one
// chosen, and a pick by the user handing its mask to the file list, which
// also keeps following the directory list.
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_fixture.h"
#include "ui/files/directory_list_box.h"
#include "ui/files/file_list_box.h"
#include "ui/files/filter_combo_box.h"
#include "ui/forms/form.h"

namespace {

// Checks how a filter text becomes descriptions and masks, then how a chosen mask reaches a file
// list. In the fixture the selector hands its mask to the list while a directory list hands it the
// folder, so the names shown depend on both. A pick by key passes the mask on and then calls
// OnChange; a choice made by the program passes it on silently.
TEST(FilterComboBoxParseTest, EntriesFromTheFilterText)
{
    struct Case {
        const char* filter;
        std::vector<std::string> descriptions;
        std::vector<std::string> masks;
    };
    // Parts are taken in pairs between the bars. A description left without a mask gets "*.*", so
    // "A|*.a|B" gives A with "*.a" and B with "*.*". A bar at the end adds no entry, and an empty
    // text gives none.
    const Case cases[] = {
        {"Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*", {"Bitmaps (*.bmp)", "All files (*.*)"}, {"*.bmp", "*.*"}},
        {"Text|*.txt;*.log|", {"Text"}, {"*.txt;*.log"}},
        {"Lonely", {"Lonely"}, {"*.*"}},
        {"A|*.a|B", {"A", "B"}, {"*.a", "*.*"}},
        {"", {}, {}},
    };
    TApplication app;
    TFilterComboBox combo;
    for (const Case& c : cases) {
        combo.setFilter(c.filter);
        ASSERT_EQ(combo.ItemCount(), int(c.descriptions.size())) << c.filter;
        for (int i = 0; i < combo.ItemCount(); ++i) {
            EXPECT_EQ(combo.Item(i), c.descriptions[std::size_t(i)]) << c.filter;
            combo.setItemIndex(i);
            EXPECT_EQ(combo.Mask(), c.masks[std::size_t(i)]) << c.filter;
        }
        // With nothing chosen the mask falls back to "*.*", even for an empty filter.
        combo.setItemIndex(-1);
        EXPECT_EQ(combo.Mask(), "*.*") << c.filter;
    }
}

class FilterComboBoxTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        makeFolder("sub");
        // The names tell the two masks apart: "c.BMP" matches "*.bmp" whatever its case, and "d"
        // has no dot yet is listed under "*.*".
        for (const char* name : {"b.bmp", "a.txt", "sub/c.BMP", "sub/d", "sub/e.bmp"})
            makeFile(name);
        window.setFixedClientSize(300, 300);
        dirs = new TDirectoryListBox(&window);
        dirs->setGeometry(0, 0, 150, 250);
        files = new TFileListBox(&window);
        files->setGeometry(150, 0, 150, 250);
        files->setMask("*.bmp");
        filter = new TFilterComboBox(&window);
        filter->setGeometry(0, 260, 300, 21);
        filter->setFilter("Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*");
        filter->setFileList(files);
        filter->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, filter);
            // Logs the file list's mask, not the selector's, so an entry proves that the mask had
            // arrived before the change was told.
            changes.push_back(files->Mask());
        };
        dirs->setFileList(files);
        // Comes last, when the lists are linked, so that this one call fills the file list too.
        dirs->setDirectory(root);
    }

    std::vector<std::string> names() const { return listedNames(*files); }

    TForm window;
    TDirectoryListBox* dirs = nullptr;
    TFileListBox* files = nullptr;
    TFilterComboBox* filter = nullptr;
    std::vector<std::string> changes;
};

TEST_F(FilterComboBoxTest, PicksSetTheMaskAndTheListFollowsTheFolder)
{
    EXPECT_EQ(filter->ItemIndex(), 0);
    EXPECT_EQ(filter->currentText().toStdString(), "Bitmaps (*.bmp)");
    EXPECT_EQ(names(), (std::vector<std::string>{"b.bmp"}));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(files->Mask(), "*.*");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.bmp"}));

    // A relative name is taken from the list's present folder. The mask "*.*" outlives the move,
    // so all three files of sub appear.
    dirs->setDirectory("sub");
    EXPECT_EQ(names(), (std::vector<std::string>{"c.BMP", "d", "e.bmp"}));
    QTest::keyClick(filter, Qt::Key_Up);
    EXPECT_EQ(names(), (std::vector<std::string>{"c.BMP", "e.bmp"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"*.*", "*.bmp"}));

    // The program's choice hands the mask on without telling.
    filter->setItemIndex(1);
    EXPECT_EQ(files->Mask(), "*.*");
    // Still the two picks made by key; the program's choice added no entry.
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
