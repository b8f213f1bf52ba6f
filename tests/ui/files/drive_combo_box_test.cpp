// The drive selector through a real widget, on a list of mounted file
// systems made in the test (folders of a temporary tree stand for mount
// points), and once on the system's own list.
#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/folders.h"
#include "folder_fixture.h"
#include "ui/files/directory_list_box.h"
#include "ui/files/drive_combo_box.h"
#include "ui/forms/form.h"

namespace {

using pixmoor::fs::DriveInfo;
using pixmoor::fs::DriveKind;

// Runs a drive selector and a directory list as real widgets over mounts that each test can
// change. The fixture installs a source that hands out its vector of drives, and logs the
// selector's drive with the list's folder at each OnChange, so the log shows both how often and
// when the change was told. Most tests first link the two controls with setDirList, then move one
// by key or by call and check the other. The last test reads the system's own mounts and puts the
// working folder back itself.
class DriveComboBoxTest : public FolderTest {
protected:
    void SetUp() override
    {
        // Must come first: the folders, the file and the mount entries below are all placed under
        // the tree it makes.
        FolderTest::SetUp();
        for (const char* folder : {"disk", "disk/sub", "share", "share/deep", "other"})
            makeFolder(folder);
        makeFile("hosts");
        // Out of order on purpose, with a slash too many after disk and two entries that are no
        // folders. Of these four the selector keeps disk and share, and with the root that makes
        // three items.
        drives = {{at("share"), "server:/export", DriveKind::Network},
                  {at("disk") + "/", "Data", DriveKind::Fixed},
                  {at("hosts"), "", DriveKind::Fixed},  // a file mounted over a file
                  {"relative", "", DriveKind::Fixed}};
        // The lambda reads the member at each call, so a test that edits drives later changes what
        // the next reading finds. It is in place before the selector is made, which therefore
        // lists these mounts and not the system's.
        source = std::make_unique<DriveSourceScope>([this] { return drives; });
        window.setFixedClientSize(300, 300);
        list = new TDirectoryListBox(&window);
        list->setGeometry(0, 30, 300, 200);
        // This folder lies under none of the listed mounts but the root, so the list starts on the
        // drive "/".
        list->setDirectory(at("other"));
        combo = new TDriveComboBox(&window);
        combo->setGeometry(0, 0, 300, 21);
        combo->setTextCase(tcUpperCase);
        combo->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, combo);
            // The list's folder is read while the handler runs, so an entry such as "disk @
            // disk/sub" shows that the list had moved before the change was told.
            changes.push_back(combo->Drive() + " @ " + list->Directory());
        };
    }

    void showFocused()
    {
        window.show();
        // Keys reach the selector only in an exposed, active window. A failed ASSERT leaves this
        // helper alone; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        combo->setFocus();
    }

    std::vector<DriveInfo> drives;
    // Declared after the drives it reads and before the window, so the widgets are destroyed
    // first, while source and drives still exist.
    std::unique_ptr<DriveSourceScope> source;
    TForm window;
    TDirectoryListBox* list = nullptr;
    TDriveComboBox* combo = nullptr;
    std::vector<std::string> changes;
};

TEST_F(DriveComboBoxTest, ListsMountPointsWithLabelsInUpperCase)
{
    // Files and relative names are no drives; the root is always one.
    ASSERT_EQ(combo->ItemCount(), 3);
    const std::vector<std::string> mounts{"/", at("disk"), at("share")};
    // The root has no label and so no brackets. Only the label changes case: "Data" becomes
    // "[DATA]" while the path keeps its letters.
    const std::vector<std::string> texts{"/", at("disk") + " [DATA]", at("share") + " [SERVER:/EXPORT]"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(combo->ItemDrive(i), mounts[i]);
        EXPECT_EQ(combo->ItemText(i), texts[i]);
    }
    // A new case rewrites the items already listed, and the drive behind an item stays as it was.
    combo->setTextCase(tcLowerCase);
    EXPECT_EQ(combo->ItemText(1), at("disk") + " [data]");
    EXPECT_EQ(combo->ItemDrive(1), at("disk"));
}

TEST_F(DriveComboBoxTest, LinkedSelectorShowsTheDriveOfTheListAndFollowsItsMoves)
{
    combo->setDirList(list);
    // Linking takes over the list's drive without calling OnChange, since nothing has moved.
    EXPECT_EQ(combo->Drive(), "/");
    EXPECT_EQ(list->Drive(), "/");
    EXPECT_TRUE(changes.empty());

    list->setDirectory(at("share/deep"));
    list->setDirectory(at("share"));       // same drive: nothing to tell
    list->setDirectory(at("disk/sub"));
    list->setDirectory(at("other"));
    // Four moves give three entries: going from share/deep to share stays on one drive.
    EXPECT_EQ(changes, (std::vector<std::string>{at("share") + " @ " + at("share/deep"),
                                                 at("disk") + " @ " + at("disk/sub"),
                                                 "/ @ " + at("other")}));
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(DriveComboBoxTest, PickingADriveSendsTheListToItsMountPointThenTells)
{
    combo->setDirList(list);
    showFocused();
    // Each Down goes one item on, from "/" at 0 to disk at 1 and then share at 2; Home goes back
    // to 0. A pick moves the process's working folder as well as the list.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(list->Directory(), at("disk"));
    EXPECT_EQ(cwd(), at("disk"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(list->Directory(), at("share"));
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(list->Directory(), "/");
    // One change each, told after the list has moved.
    EXPECT_EQ(changes, (std::vector<std::string>{at("disk") + " @ " + at("disk"),
                                                 at("share") + " @ " + at("share"), "/ @ /"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DriveComboBoxTest, ProgramsDriveChoiceMovesTheListOnlyToAnotherDrive)
{
    combo->setDirList(list);
    list->setDrive("/");  // the list is on the root's drive already
    // Had the call moved the list, it would now stand at "/" and not in the folder it was in.
    EXPECT_EQ(list->Directory(), at("other"));
    list->setDrive(at("disk"));
    EXPECT_EQ(list->Directory(), at("disk"));
    EXPECT_EQ(combo->Drive(), at("disk"));
    combo->setDrive(at("share"));
    EXPECT_EQ(list->Directory(), at("share"));
    combo->setDrive(at("nowhere"));  // not listed
    EXPECT_EQ(combo->Drive(), at("share"));
    EXPECT_EQ(changes, (std::vector<std::string>{at("disk") + " @ " + at("disk"),
                                                 at("share") + " @ " + at("share")}));
}

TEST_F(DriveComboBoxTest, DriveThatCannotBeEnteredLeavesListAndSelectorWhereTheyWere)
{
    combo->setDirList(list);
    showFocused();
    // The inner folder goes first, as rmdir removes empty folders only. The selector still holds
    // the disk item it read earlier, so Down picks a mount point that no longer exists.
    ASSERT_EQ(::rmdir(at("disk/sub").c_str()), 0);
    ASSERT_EQ(::rmdir(at("disk").c_str()), 0);
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "File not found");
    EXPECT_EQ(list->Directory(), at("other"));
    EXPECT_EQ(cwd(), at("other"));
    // The selection has gone back from disk to the root, and since no drive was changed in the
    // end, OnChange stays silent.
    EXPECT_EQ(combo->Drive(), "/");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DriveComboBoxTest, OpeningTheListReadsTheMountsAgain)
{
    combo->setDirList(list);
    list->setDirectory(at("disk/sub"));
    drives.push_back({at("other"), "New", DriveKind::Removable});
    // The share is the first element of the vector, though it is the last item shown.
    drives.erase(drives.begin());  // the share is gone
    showFocused();
    // Opening takes in both edits: "/", disk and other remain, and the chosen disk stays chosen at
    // index 1.
    combo->showPopup();
    combo->hidePopup();
    ASSERT_EQ(combo->ItemCount(), 3);
    EXPECT_EQ(combo->ItemDrive(2), at("other"));
    EXPECT_EQ(combo->Drive(), at("disk"));
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST(DriveComboBoxSystemTest, TheRootIsListedAndPickingItGoesThere)
{
    TApplication app;
    BoxRecorder boxes;
    // There is no folder fixture here to put the working folder back, and picking a drive moves it
    // for the whole process.
    const std::string saved = pixmoor::fs::workingFolder();
    {
        TForm window;
        window.setFixedClientSize(300, 300);
        auto* list = new TDirectoryListBox(&window);
        list->setGeometry(0, 30, 300, 200);
        auto* combo = new TDriveComboBox(&window);
        combo->setGeometry(0, 0, 300, 21);
        combo->setDirList(list);
        list->setDirectory("/tmp");
        int root = -1;
        for (int i = 0; i < combo->ItemCount(); ++i) {
            if (combo->ItemDrive(i) == "/")
                root = i;
        }
        ASSERT_NE(root, -1);
        // Only the first character is compared, because the label after it depends on the system.
        EXPECT_EQ(combo->ItemText(root).substr(0, 1), "/");

        // Picked from the open list with the mouse, even while the list is
        // on that drive already.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // The item has a place on the screen only once the popup is laid out, hence the wait
        // before this. The rectangle is in viewport coordinates, so the click goes to the
        // viewport.
        const QRect rect = view->visualRect(view->model()->index(root, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        EXPECT_EQ(list->Directory(), "/");
        EXPECT_EQ(pixmoor::fs::workingFolder(), "/");
        EXPECT_EQ(combo->Drive(), "/");
        EXPECT_TRUE(boxes.boxes.empty());
    }
    ASSERT_EQ(::chdir(saved.c_str()), 0);
}

}  // namespace
