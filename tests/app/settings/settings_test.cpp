// The settings file beside the executable: what start-up reads from it, the
// defaults a first run writes, and what a save writes back.
#include <QFile>

#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/line_ends.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;

class SettingsTest : public testing_support::ProgramTest {
protected:
    void SetUp() override {}  // each test starts the program itself

    // Starts the program with an executable in this test's folder and, if
    // given, the settings file holding ini.
    void start(const std::string* ini, std::string program = {})
    {
        if (ini)
            testing_support::writeText(file(), *ini);
        saved_ = ExecutableFileName;
        if (program.empty())
            program = folder.dir() + "Pixmoor";
        ExecutableFileName = [program] { return program; };
        SavedDirs.clear();
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        if (saved_)
            ExecutableFileName = saved_;
        SavedDirs.clear();
    }
    std::string file() const { return folder.dir() + "Pixmoor.Ini"; }

    Folder folder;

private:
    std::function<std::string()> saved_;
};

const std::string kFirstRun =
    "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n"
    "[Preferences]\nNumGlyphs=0\nCurrentDir=\n"
    "[Saved Dirs]\nDirCount=0\n";

TEST_F(SettingsTest, AFirstRunWritesTheDefaults)
{
    start(nullptr);
    EXPECT_EQ(maindlg->AppDir, folder.dir());
    EXPECT_EQ(readFile(file()), kFirstRun);
    EXPECT_EQ(maindlg->ComboBox2->Text(), "Auto");
    EXPECT_EQ(CurrentDir, "");
    EXPECT_EQ(maindlg->windowTitle(), "Pixmoor!   []");
    EXPECT_TRUE(SavedDirs.empty());
}

TEST_F(SettingsTest, AFileWithoutProgramNameIsOverwrittenWithDefaults)
{
    const std::string ini = "[Preferences]\nNumGlyphs=2\nCurrentDir=/x/\n[Saved Dirs]\nDirCount=1\nDir0=/a\n";
    start(&ini);
    EXPECT_EQ(maindlg->ComboBox2->ItemIndex(), 0);
    EXPECT_EQ(CurrentDir, "");
    EXPECT_TRUE(SavedDirs.empty());
    EXPECT_EQ(readFile(file()),
              "[Preferences]\nNumGlyphs=0\nCurrentDir=\n[Saved Dirs]\nDirCount=0\nDir0=/a\n"
              "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n");
}

TEST_F(SettingsTest, StartUpReadsWhatTheFileHolds)
{
    struct Case {
        std::string preferences, savedDirs;
        int itemIndex;
        std::string text, currentDir;
        std::vector<std::string> savedFolders;
    } cases[] = {
        {"NumGlyphs=0\nCurrentDir=/g/\n", "DirCount=0\n", 0, "Auto", "/g/", {}},
        {"NumGlyphs=1\nCurrentDir=\n", "", 1, "1", "", {}},
        {"NumGlyphs=2\n", "DirCount=2\nDir0=/a\nDir1=/a\n", 2, "2", "nada", {"/a", "/a"}},
        {"NumGlyphs=3\nCurrentDir=/g\n", "DirCount=3\nDir0=/only\n", 3, "4", "/g", {"/only", "nada", "nada"}},
        {"NumGlyphs=4\nCurrentDir=/g/\n", "DirCount=-1\nDir0=/a\n", -1, "", "/g/", {}},
        {"NumGlyphs=-1\nCurrentDir=/g/\n", "DirCount=words\nDir0=/a\n", -1, "", "/g/", {}},
        {"NumGlyphs=nada\nCurrentDir=/g/\n", "DirCount=YES\nDir0=/a\nDir1=/b\n", 0, "Auto", "/g/", {"/a"}},
        {"NumGlyphs=True\nCurrentDir=/g/\n", "DirCount=1\nDir0=Current directory\n", 1, "1", "/g/",
         {"Current directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferences + c.savedDirs);
        const std::string ini = "[Program]\nProgramName=\n[Preferences]\n" + c.preferences + "[Saved Dirs]\n" + c.savedDirs;
        start(&ini);
        EXPECT_EQ(maindlg->ComboBox2->ItemIndex(), c.itemIndex);
        EXPECT_EQ(maindlg->ComboBox2->Text(), c.text);
        EXPECT_EQ(CurrentDir, c.currentDir);
        EXPECT_EQ(maindlg->windowTitle().toStdString(), "Pixmoor!   [" + c.currentDir + "]");
        EXPECT_EQ(SavedDirs, c.savedFolders);
        // Start-up writes nothing once the program has a name in the file.
        EXPECT_EQ(readFile(file()), ini);
        TearDown();
    }
}

TEST_F(SettingsTest, SaveWritesTheStateAndKeepsWhatItDoesNotOwn)
{
    const std::string ini =
        "; mine\r\n[Program]\r\nProgramName=Pixmoor!\r\nVersion=0.9\r\n[Preferences]\r\nNumGlyphs=7\r\n"
        "CurrentDir=/old/\r\nExtra=kept\r\n[Saved Dirs]\r\nDirCount=5\r\nDir0=a\r\nDir1=b\r\nDir2=c\r\nDir3=d\r\nDir4=e\r\n";
    start(&ini);
    ASSERT_EQ(maindlg->ComboBox2->ItemIndex(), -1);
    CurrentDir = "/new place/" + std::string(300, 'x');
    SavedDirs = {"/first", "Current directory"};
    maindlg->SaveSettings();
    EXPECT_EQ(maindlg->ComboBox2->ItemIndex(), 0);
    EXPECT_EQ(readFile(file()),
              "; mine\r\n[Program]\r\nProgramName=Pixmoor!\r\nVersion=0.9\r\n[Preferences]\r\nNumGlyphs=0\r\n"
              "CurrentDir=/new place/" + std::string(255 - 11, 'x') +
              "\r\nExtra=kept\r\n[Saved Dirs]\r\nDirCount=2\r\nDir0=/first\r\nDir1=b\r\nDir2=c\r\nDir3=d\r\nDir4=e\r\n");
}

// Files from other editors and copies: each line-end form reads as the same
// settings, start-up writes nothing, and a save keeps the file's form.
TEST_F(SettingsTest, EveryLineEndFormLoadsAndSavesTheSameSettings)
{
    for (const std::string& end : kLineEnds) {
        SCOPED_TRACE(testing::PrintToString(end));
        const std::string ini = withLineEnds("[Program]|ProgramName=Pixmoor!|Version=0.9|[Preferences]|NumGlyphs=2|"
                                             "CurrentDir=/g/|[Saved Dirs]|DirCount=2|Dir0=/a|Dir1=/b c|",
                                             end);
        start(&ini);
        EXPECT_EQ(maindlg->ComboBox2->Text(), "2");
        EXPECT_EQ(CurrentDir, "/g/");
        EXPECT_EQ(SavedDirs, (std::vector<std::string>{"/a", "/b c"}));
        EXPECT_EQ(readFile(file()), ini);
        SavedDirs.push_back("/d");
        maindlg->SaveSettings();
        EXPECT_EQ(readFile(file()),
                  withLineEnds("[Program]|ProgramName=Pixmoor!|Version=0.9|[Preferences]|NumGlyphs=2|"
                               "CurrentDir=/g/|[Saved Dirs]|DirCount=3|Dir0=/a|Dir1=/b c|Dir2=/d|",
                               end));
        TearDown();
    }
}

// More saved folders than any fixed list would take: all of them load, and a
// save writes all of them back.
TEST_F(SettingsTest, FifteenHundredSavedFoldersLoadAndSaveWhole)
{
    std::vector<std::string> folders;
    std::string ini = "[Program]\nProgramName=Pixmoor!\n[Saved Dirs]\nDirCount=1500\n";
    for (int i = 0; i < 1500; ++i) {
        folders.push_back("/home/user/glyphs/set " + std::to_string(i % 37) + "/" + std::to_string(i));
        ini += "Dir" + std::to_string(i) + "=" + folders.back() + "\n";
    }
    start(&ini);
    ASSERT_EQ(SavedDirs, folders);
    SavedDirs.push_back("/last");
    folders.push_back("/last");
    maindlg->SaveSettings();
    TearDown();
    start(nullptr);
    EXPECT_EQ(SavedDirs, folders);
}

// A count no file of that size can hold is damage: it costs no more than the
// file's own lines would, and the folders that are there still load.
TEST_F(SettingsTest, ADamagedFolderCountIsBoundedByTheFile)
{
    const std::string ini = "[Program]\nProgramName=Pixmoor!\n[Saved Dirs]\nDirCount=2147483647\nDir0=/a\nDir2=/c\n";
    start(&ini);
    ASSERT_GE(SavedDirs.size(), 3u);
    EXPECT_LE(SavedDirs.size(), ini.size() / 6);
    EXPECT_EQ(SavedDirs[0], "/a");
    EXPECT_EQ(SavedDirs[1], "nada");
    EXPECT_EQ(SavedDirs[2], "/c");
    EXPECT_EQ(SavedDirs.back(), "nada");
}

}  // namespace
