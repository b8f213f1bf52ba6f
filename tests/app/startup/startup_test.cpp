// Start-up and shutdown as a whole: the three windows made in order, the
// main window's first showing building page 1 of the working folder, and
// the windows destroyed newest first.
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "support/file_bytes.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;
using testing_support::WorkingFolder;

class StartUpTest : public ::testing::Test {
protected:
    // The entry point's steps, with a look around when the main window is
    // first shown, and the main window closed as soon as the loop runs.
    void runProgram()
    {
        StartUp(app);

        auto formShow = maindlg->OnShow;
        maindlg->OnShow = [this, formShow](QObject* sender) {
            dialogsExisted = opendlg && aboutdlg && !opendlg->isVisible() && !aboutdlg->isVisible();
            for (TSpeedButton* cell : maindlg->GlyphButtons)
                emptyCellsBeforeShow += !cell->isHidden() && cell->glyph().empty() ? 1 : 0;
            formShow(sender);
        };
        QTimer::singleShot(0, [this] {
            visibleInLoop = maindlg->isVisible();
            maindlg->close();
        });
        app.Run();
    }

    TSpeedButton* cell(int i) const { return maindlg->GlyphButtons[std::size_t(i - 1)]; }

    TApplication app;
    BoxRecorder recorder;
    bool dialogsExisted = false;
    bool visibleInLoop = false;
    int emptyCellsBeforeShow = 0;
};

TEST_F(StartUpTest, AFirstRunShowsPageOneOfTheWorkingFolderOnceEveryWindowExists)
{
    Folder folder;
    folder.bitmap("Two.bmp", 32, 16);
    folder.bitmap("one.bmp", 16, 16);
    WorkingFolder here(folder.dir());
    runProgram();

    EXPECT_TRUE(dialogsExisted);
    EXPECT_EQ(emptyCellsBeforeShow, 90);
    EXPECT_TRUE(visibleInLoop);
    EXPECT_EQ(maindlg->ComboBox2->Text(), "Auto");
    EXPECT_EQ(maindlg->Caption(), "Pixmoor!   []");
    EXPECT_EQ(CurrentDir, "");
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(maindlg->GlyphCount, 2);
    EXPECT_EQ(cell(1)->hint(), "one.bmp");
    EXPECT_EQ(cell(1)->numGlyphs(), 1);
    EXPECT_EQ(cell(2)->hint(), "two.bmp");
    EXPECT_EQ(cell(2)->numGlyphs(), 2);
    EXPECT_EQ(cell(2)->glyph().width, 32);
    for (int i = 3; i <= 90; ++i)
        EXPECT_TRUE(cell(i)->isHidden()) << i;
    // The selector is the one control that takes the keyboard focus.
    EXPECT_EQ(maindlg->focusWidget(), maindlg->ComboBox2);
    for (QWidget* child : maindlg->findChildren<QWidget*>()) {
        if (child != maindlg->ComboBox2 && !maindlg->ComboBox2->isAncestorOf(child)) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
        }
    }
    EXPECT_FALSE(maindlg->AppDir.empty());
    EXPECT_EQ(maindlg->AppDir.back(), '/');
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(StartUpTest, AFolderWithoutBitmapsHidesEveryCell)
{
    Folder folder;
    testing_support::writeText(folder.dir() + "notes.txt", "no glyphs here");
    WorkingFolder here(folder.dir());
    runProgram();
    EXPECT_EQ(maindlg->GlyphCount, 0);
    for (TSpeedButton* c : maindlg->GlyphButtons)
        EXPECT_TRUE(c->isHidden());
    EXPECT_TRUE(visibleInLoop);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(StartUpTest, ABadFileOnTheFirstPageIsReportedOnceAndTheWindowShows)
{
    Folder folder;
    testing_support::writeText(folder.dir() + "a.bmp", "XX not a bitmap");
    folder.bitmap("b.bmp", 16, 16);
    WorkingFolder here(folder.dir());
    runProgram();
    EXPECT_TRUE(visibleInLoop);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, "Pixmoor!");
    EXPECT_EQ(cell(2)->glyph().width, 16);
}

// The folder chooser makes its directory list when first shown, but what
// that list does at start-up stays: a working folder that is gone gives way
// to the root before page 1 is read from it.
TEST_F(StartUpTest, AWorkingFolderThatIsGoneGivesWayToTheRootBeforePageOne)
{
    Folder folder;
    const std::string gone = folder.dir() + "gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0700), 0);
    WorkingFolder here(gone);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    runProgram();
    char working[PATH_MAX];
    ASSERT_NE(::getcwd(working, sizeof working), nullptr);
    EXPECT_STREQ(working, "/");
    EXPECT_EQ(opendlg->DirectoryListBox1, nullptr) << "made before the chooser was shown";
    EXPECT_TRUE(visibleInLoop);
}

TEST_F(StartUpTest, ShutDownDestroysTheWindowsNewestFirstAndFreesTheSavedFolders)
{
    Folder folder;
    WorkingFolder here(folder.dir());
    runProgram();
    SavedDirs.push_back("/home/glyphs");

    std::vector<std::string> destroyed;
    QObject::connect(maindlg, &QObject::destroyed, [&] { destroyed.push_back("maindlg"); });
    QObject::connect(opendlg, &QObject::destroyed, [&] { destroyed.push_back("opendlg"); });
    QObject::connect(aboutdlg, &QObject::destroyed, [&] { destroyed.push_back("aboutdlg"); });
    app.DestroyForms();

    EXPECT_EQ(destroyed, (std::vector<std::string>{"aboutdlg", "opendlg", "maindlg"}));
    EXPECT_EQ(maindlg, nullptr);
    EXPECT_EQ(opendlg, nullptr);
    EXPECT_EQ(aboutdlg, nullptr);
    EXPECT_TRUE(SavedDirs.empty());
}

}  // namespace

namespace {

// A settings write past the process's file-size limit is refused as the
// writer refuses a full disk, rather than the system ending the program in
// the middle of it: the program goes on and the file is as it was.
class FileSizeLimitTest : public testing_support::ProgramTest {};

TEST_F(FileSizeLimitTest, AWritePastItIsRefusedAndTheProgramGoesOn)
{
    maindlg->SaveSettings();
    const std::string before = readFile(maindlg->SettingsFile);
    ASSERT_FALSE(before.empty());
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = before.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    CurrentDir = "/home/me/icons/" + std::string(200, 'x') + "/";
    maindlg->SaveSettings();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(readFile(maindlg->SettingsFile), before);
}

}  // namespace
