// The directory list through a real widget: what its lines show, moving by
// text and by double-click, the working folder following it, and folders
// that cannot be entered leaving everything as it was; what assistive
// technology reads of its lines.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/text/errors.h"
#include "folder_fixture.h"
#include "ui/files/directory_list_box.h"
#include "ui/files/file_list_box.h"
#include "ui/forms/form.h"

namespace {

// Drives a directory list inside a form against a small folder tree made on disk, and checks what
// the list shows, where the process stands and what was reported. linesOf takes a snapshot of the
// list as Line values, while pathLines works out the lines that should lead down to a folder, so a
// test can compare the two or compare before with after. The fixture builds the tree and records
// the folder shown at each OnChange. The move to a starting folder is recorded too, so tests clear
// the record before the moves they judge. The working folder belongs to the whole process, and
// several tests move it behind the list's back to see which of the two the list relies on.
struct Line {
    std::string text;
    std::string path;
    int level;
    TFolderKind kind;
    bool operator==(const Line&) const = default;
};

// Found by the test library through the namespace of Line, so a failed comparison prints the
// fields; the kind appears as its number.
std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << '{' << line.text << ", " << line.path << ", " << line.level << ", " << int(line.kind) << '}';
}

std::vector<Line> linesOf(const TDirectoryListBox& list)
{
    std::vector<Line> lines;
    for (int i = 0; i < list.ItemCount(); ++i)
        lines.push_back({list.ItemText(i), list.ItemPath(i), list.ItemLevel(i), list.ItemKind(i)});
    return lines;
}

// The lines of the root and each folder down to `folder`.
std::vector<Line> pathLines(const std::string& folder)
{
    // For "/a/b" the result is "/" at level 0, "a" with path "/a" at level 1, both Open, then "b"
    // with path "/a/b" at level 2, Current. The root is Current only when it is itself the folder
    // asked for.
    std::vector<Line> lines{{"/", "/", 0, folder == "/" ? TFolderKind::Current : TFolderKind::Open}};
    std::string path;
    // Starts past the leading slash, so the folder must be absolute; for "/" the loop never runs.
    // A trailing slash would leave no line marked Current, as the last name would not end at the
    // end of the text.
    std::size_t start = 1;
    int level = 0;
    while (start < folder.size()) {
        // After the last name find gives npos, which is cut down to the size; start then passes
        // the end and the loop stops.
        const std::size_t end = std::min(folder.find('/', start), folder.size());
        path += "/" + folder.substr(start, end - start);
        ++level;
        lines.push_back({folder.substr(start, end - start), path, level,
                         end == folder.size() ? TFolderKind::Current : TFolderKind::Open});
        start = end + 1;
    }
    return lines;
}

class DirectoryListBoxTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        // Made out of alphabetical order, so a sorted list owes nothing to the order of creation.
        // "Beta" and "beta" are separate folders only on a file system that tells letter case
        // apart.
        for (const char* folder : {"gamma", "alpha", "Beta", ".hidden", "alpha/inner", "beta"})
            makeFolder(folder);
        makeFile("file.txt");
        // One link leads to a real folder, the other to a name that is never created.
        ASSERT_EQ(::symlink(at("alpha").c_str(), at("delta-link").c_str()), 0);
        ASSERT_EQ(::symlink(at("nowhere").c_str(), at("dangling").c_str()), 0);
        window.setFixedClientSize(300, 400);
        list = new TDirectoryListBox(&window);
        list->setGeometry(0, 0, 300, 400);
        // Set after the list is built, so showing the first folder is not recorded. The handler
        // reads Directory() while it runs, which requires the list to have taken on the new folder
        // before it tells.
        list->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, list);
            changes.push_back(list->Directory());
        };
    }

    void showWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void doubleClick(int row)
    {
        // The click position is in viewport coordinates, so the line must be scrolled into view
        // before its centre is taken. The row must exist.
        list->scrollToItem(list->item(row));
        const QPoint centre = list->visualItemRect(list->item(row)).center();
        // The first click of a double-click arrives as a click of its own.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    int rowOf(const std::string& path) const
    {
        // Searches by full path, since a folder and one of its ancestors may show the same text.
        // Rows change with every move, so callers look them up afresh; -1 means no such line.
        for (int i = 0; i < list->ItemCount(); ++i) {
            if (list->ItemPath(i) == path)
                return i;
        }
        return -1;
    }

    TForm window;
    TDirectoryListBox* list = nullptr;
    std::vector<std::string> changes;
};

TEST_F(DirectoryListBoxTest, ShowsTheWorkingFolderWhenCreated)
{
    EXPECT_EQ(list->Directory(), cwd());
    EXPECT_EQ(linesOf(*list).front(), (Line{"/", "/", 0, list->Directory() == "/" ? TFolderKind::Current : TFolderKind::Open}));
}

TEST_F(DirectoryListBoxTest, PathLinesThenVisibleSubfoldersInAlphabeticalOrder)
{
    list->setDirectory(root);
    std::vector<Line> expected = pathLines(root);
    const int level = expected.back().level + 1;
    // Hidden folders, files and a dangling link are left out; a link to a
    // folder counts as a folder. Letter case does not decide the order.
    // Names that differ only in case keep a fixed order, capitals first.
    for (const char* name : {"alpha", "Beta", "beta", "delta-link", "gamma"})
        expected.push_back({name, root + "/" + name, level, TFolderKind::Closed});
    EXPECT_EQ(linesOf(*list), expected);
    // The current folder is the last of the path lines, directly above its subfolders.
    EXPECT_EQ(list->currentRow(), int(pathLines(root).size()) - 1);
}

TEST_F(DirectoryListBoxTest, MovingByTextShowsTheFolderReachedAndTells)
{
    // Which texts reach which folder is the file-system layer's; the list
    // shows where it went, as the current line, and tells each move.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {root + "/alpha", root + "/alpha"}, {"inner", root + "/alpha/inner"}, {root + "/delta-link/", root + "/alpha"}};
    list->setDirectory(root);
    changes.clear();
    for (const auto& [text, folder] : cases) {
        list->setDirectory(text);
        EXPECT_EQ(list->Directory(), folder) << text;
        EXPECT_EQ(cwd(), folder) << text;
        EXPECT_EQ(list->ItemPath(list->currentRow()), folder) << text;
        EXPECT_EQ(list->ItemKind(list->currentRow()), TFolderKind::Current) << text;
    }
    EXPECT_EQ(changes, (std::vector<std::string>{root + "/alpha", root + "/alpha/inner", root + "/alpha"}));
}

TEST_F(DirectoryListBoxTest, EmptyOrSameTextChangesNothing)
{
    list->setDirectory(root);
    const auto before = linesOf(*list);
    // With the process moved away, entering the folder again would show up as a changed working
    // folder, even though the list looked the same.
    ASSERT_EQ(::chdir("/"), 0);
    changes.clear();
    list->setDirectory("");
    list->setDirectory(root);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(linesOf(*list), before);
    EXPECT_EQ(cwd(), "/");
}

TEST_F(DirectoryListBoxTest, TheRootKeepsItsSeparator)
{
    list->setDirectory("/");
    EXPECT_EQ(list->Directory(), "/");
    EXPECT_EQ(linesOf(*list).front(), (Line{"/", "/", 0, TFolderKind::Current}));
    // What the real root holds is unknown, so only rules are checked: one level down, a single
    // slash in the path, and no hidden names.
    for (int i = 1; i < list->ItemCount(); ++i) {
        EXPECT_EQ(list->ItemLevel(i), 1);
        EXPECT_EQ(list->ItemPath(i), "/" + list->ItemText(i));
        EXPECT_NE(list->ItemText(i).front(), '.');
    }
}

TEST_F(DirectoryListBoxTest, FolderThatCannotBeEnteredLeavesEverythingAsItWas)
{
    auto* files = new TFileListBox(&window);
    list->setFileList(files);
    list->setDirectory(root + "/gamma");
    const auto before = linesOf(*list);
    changes.clear();
    // One text names nothing and the other a plain file; both must fail before the list, the
    // working folder or the attached file list has moved.
    for (const std::string& text : {root + "/missing", root + "/file.txt"}) {
        EXPECT_THROW(list->setDirectory(text), pixmoor::InOutError) << text;
        EXPECT_EQ(list->Directory(), root + "/gamma");
        EXPECT_EQ(linesOf(*list), before);
        EXPECT_EQ(cwd(), root + "/gamma");
        EXPECT_EQ(files->Directory(), root + "/gamma");
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(DirectoryListBoxTest, DoubleClickGoesDownAndUp)
{
    list->setDirectory(root);
    showWindow();
    changes.clear();

    doubleClick(rowOf(root + "/alpha"));
    EXPECT_EQ(list->Directory(), root + "/alpha");
    doubleClick(rowOf(root + "/alpha/inner"));
    EXPECT_EQ(list->Directory(), root + "/alpha/inner");
    EXPECT_EQ(cwd(), root + "/alpha/inner");
    doubleClick(rowOf(root));
    EXPECT_EQ(list->Directory(), root);
    // Row 0 is the root line, reached here by skipping the folders between.
    doubleClick(0);
    EXPECT_EQ(list->Directory(), "/");
    EXPECT_EQ(cwd(), "/");
    EXPECT_EQ(changes, (std::vector<std::string>{root + "/alpha", root + "/alpha/inner", root, "/"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DirectoryListBoxTest, DoubleClickOnAVanishedFolderShowsTheErrorAndStays)
{
    list->setDirectory(root);
    showWindow();
    const auto before = linesOf(*list);
    // Removed only after the window is shown, because showing reads the folder again and would
    // drop the line to be clicked. Here the failure arrives as a box, where setDirectory called
    // from code throws.
    ASSERT_EQ(::rmdir(at("gamma").c_str()), 0);
    doubleClick(rowOf(root + "/gamma"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(boxes.boxes[0].text, "File not found");
    EXPECT_EQ(list->Directory(), root);
    EXPECT_EQ(linesOf(*list), before);
    EXPECT_EQ(cwd(), root);
}

TEST_F(DirectoryListBoxTest, FolderShownVanishingLeavesAListThatStillLeads)
{
    list->setDirectory(root + "/alpha/inner");
    // Leaves the folder before it is removed. From "/" the text ".." would lead nowhere else, so
    // reaching alpha below shows that it is taken from the folder listed.
    ASSERT_EQ(::chdir("/"), 0);
    ASSERT_EQ(::rmdir(at("alpha/inner").c_str()), 0);
    list->Update();
    EXPECT_EQ(linesOf(*list), pathLines(root + "/alpha/inner"));
    list->setDirectory("..");
    EXPECT_EQ(list->Directory(), root + "/alpha");
}

TEST_F(DirectoryListBoxTest, NamesAreKeptAsTheFileSystemSpellsThem)
{
    // Not UTF-8: shown as the 8-bit code page reads it, entered by its own
    // bytes.
    const std::string name = "caf\xe9";
    makeFolder(name);
    makeFolder(name + "/in");
    list->setDirectory(root);
    showWindow();
    const int row = rowOf(root + "/" + name);
    ASSERT_NE(row, -1);
    // The lone byte E9 is shown as é, while ItemText and ItemPath still give that byte, which is
    // what opens the folder.
    EXPECT_EQ(list->item(row)->text(), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(list->ItemText(row), name);
    doubleClick(row);
    EXPECT_EQ(list->Directory(), root + "/" + name);
    EXPECT_EQ(list->ItemPath(list->currentRow() + 1), root + "/" + name + "/in");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DirectoryListBoxTest, FileListFollows)
{
    makeFile("alpha/one.bmp");
    makeFile("alpha/two.txt");
    auto* files = new TFileListBox(&window);
    list->setDirectory(root);
    list->setFileList(files);
    // Attaching hands over the folder already shown, without waiting for the next move.
    EXPECT_EQ(files->Directory(), root);
    EXPECT_EQ(files->ItemCount(), 1);  // file.txt
    list->setDirectory("alpha");
    EXPECT_EQ(files->Directory(), root + "/alpha");
    ASSERT_EQ(files->ItemCount(), 2);
    EXPECT_EQ(files->Item(0), "one.bmp");
    EXPECT_EQ(files->Item(1), "two.txt");
}

TEST_F(DirectoryListBoxTest, ShowingReadsTheFolderAgain)
{
    list->setDirectory(root);
    const int before = list->ItemCount();
    // Made while the window is still hidden, so the extra line can only come from the reading done
    // on showing.
    makeFolder("epsilon");
    showWindow();
    EXPECT_EQ(list->ItemCount(), before + 1);
    EXPECT_NE(rowOf(root + "/epsilon"), -1);
}

// Assistive technology reads the lines by what they show and follows them
// through a move to another folder; the current line is focused only while
// the list has the keyboard focus.
TEST_F(DirectoryListBoxTest, AssistiveTechnologyReadsTheLinesAndTheirFocus)
{
    // A second widget to take the keyboard focus away from the list.
    auto* other = new TFileListBox(&window);
    other->setGeometry(0, 0, 10, 10);
    list->setDirectory(root);
    showWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(face->role(), QAccessible::List);
    // Asks for the children anew on each call, so the same function serves before and after the
    // lines are replaced.
    auto names = [face] {
        std::vector<std::string> out;
        for (int i = 0; i < face->childCount(); ++i)
            out.push_back(face->child(i)->text(QAccessible::Name).toStdString());
        return out;
    };
    std::vector<std::string> shown;
    for (const Line& line : linesOf(*list))
        shown.push_back(line.text);
    EXPECT_EQ(names(), shown);
    QAccessibleInterface* current = face->child(list->currentRow());
    EXPECT_EQ(current->role(), QAccessible::ListItem);
    EXPECT_EQ(face->indexOfChild(current), list->currentRow());
    EXPECT_TRUE(current->state().selected);

    other->setFocus();
    EXPECT_FALSE(current->state().focused);
    // The current line stays current without the focus, but it must not be offered as the focused
    // child.
    EXPECT_EQ(face->focusChild(), nullptr);
    list->setFocus();
    EXPECT_TRUE(current->state().focused);
    EXPECT_EQ(face->focusChild(), current);

    // Another folder: the lines are made anew and read as they now stand.
    list->setDirectory("alpha");
    shown.clear();
    for (const Line& line : linesOf(*list))
        shown.push_back(line.text);
    EXPECT_EQ(names(), shown);
    // The focused line is fetched again instead of using the earlier pointer, which belonged to a
    // line since replaced.
    EXPECT_EQ(face->focusChild()->text(QAccessible::Name), "alpha");
}

}  // namespace
