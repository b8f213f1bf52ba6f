// Where the settings file lives: the rule over plain facts as a table, and
// the making of the configuration folder in a temp folder.
#include "core/settings/settings_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/folder_tree.h"

namespace fs = std::filesystem;
using pixmoor::SettingsFacts;
using pixmoor::SettingsPlace;

namespace {

using Kind = SettingsPlace::Kind;

// Feeds made-up facts to the rule alone, with no disk or environment involved. Read together, the
// rows fix the order of choice: a file beside the program wins, then a writable program folder
// unless the program is installed, then an absolute XDG_CONFIG_HOME, then .config under an
// absolute HOME, and otherwise Nowhere.
TEST(SettingsPlaceTest, BesideTheProgramOrInTheConfigurationFolder)
{
    // The facts are filled by position: file beside the program, program folder writable,
    // XDG_CONFIG_HOME, HOME, installed. The first two are both bool, so swapping those fields
    // would still compile and quietly change what the rows mean.
    struct Case {
        const char* what;
        SettingsFacts facts;
        Kind kind;
        std::string file;
        // Last and with a default, so that only the rows about an unknown program folder have to
        // name it. The closing slash matters, as the expected file is this text with the name put
        // straight after it.
        std::string appDir = "/opt/p/";
    } cases[] = {
        {"file beside the program", {true, false, "/cfg", "/home/u"}, Kind::BesideProgram, "/opt/p/Pixmoor.Ini"},
        {"program folder writable", {false, true, "/cfg", "/home/u"}, Kind::BesideProgram, "/opt/p/Pixmoor.Ini"},
        {"neither", {false, false, "/cfg", "/home/u"}, Kind::ConfigFolder, "/cfg/pixmoor/Pixmoor.Ini"},
        {"XDG_CONFIG_HOME ends in /", {false, false, "/cfg/", "/home/u"}, Kind::ConfigFolder, "/cfg/pixmoor/Pixmoor.Ini"},
        {"XDG_CONFIG_HOME unset", {false, false, "", "/home/u"}, Kind::ConfigFolder, "/home/u/.config/pixmoor/Pixmoor.Ini"},
        {"XDG_CONFIG_HOME relative", {false, false, "cfg", "/home/u/"}, Kind::ConfigFolder, "/home/u/.config/pixmoor/Pixmoor.Ini"},
        {"HOME is the root", {false, false, "", "/"}, Kind::ConfigFolder, "/.config/pixmoor/Pixmoor.Ini"},
        {"no folder named", {false, false, "", ""}, Kind::Nowhere, "/opt/p/Pixmoor.Ini"},
        {"only relative folders", {false, false, "cfg", "home"}, Kind::Nowhere, "/opt/p/Pixmoor.Ini"},
        // Root may write /usr/bin, but an installed program's settings are
        // the user's; a file someone put beside it is still read.
        {"installed, run by root", {false, true, "", "/root", true}, Kind::ConfigFolder,
         "/root/.config/pixmoor/Pixmoor.Ini"},
        {"installed, with a file beside", {true, true, "/cfg", "/root", true}, Kind::BesideProgram,
         "/opt/p/Pixmoor.Ini"},
        {"installed, no home", {false, true, "", "", true}, Kind::Nowhere, "/opt/p/Pixmoor.Ini"},
        // Without the program's folder a bare name would be taken in the
        // working folder: no file at all.
        {"no program folder", {false, false, "/cfg", "/home/u"}, Kind::ConfigFolder, "/cfg/pixmoor/Pixmoor.Ini", ""},
        {"no program folder, no home", {false, false, "", ""}, Kind::Nowhere, "", ""},
    };
    for (const Case& c : cases) {
        // The checks below do not stop the loop, so a failure needs the row's name to be found.
        SCOPED_TRACE(c.what);
        const SettingsPlace place = pixmoor::settingsPlace(c.appDir, c.facts);
        EXPECT_EQ(place.kind, c.kind);
        EXPECT_EQ(place.file, c.file);
        // Only a configuration folder is reported in place.folder, and it ends in a slash:
        // "/cfg/pixmoor/" plus "Pixmoor.Ini" gives the file. The other kinds must leave it empty.
        if (c.kind == Kind::ConfigFolder)
            EXPECT_EQ(place.folder + "Pixmoor.Ini", c.file);
        else
            EXPECT_EQ(place.folder, "");
    }
}

// Each test gets its own fixture object, and with it its own FolderTree, so folders made or locked
// by one test are not met by the next through this fixture.
class SettingsFolderTest : public ::testing::Test, protected FolderTree {
protected:
    // Both facts about the program folder are false and HOME is empty, so base alone decides. It
    // has to be absolute; a relative one would give Nowhere instead of base/pixmoor/.
    SettingsPlace configPlace(const std::string& base) const
    {
        return pixmoor::settingsPlace("/nowhere/", {false, false, base, ""});
    }
    // Base classes are constructed before members, so root is ready when this is built from it.
    const std::string dir = root + "/";
};

// Neither a nor a/b exists at the start, so one call has to make three levels: a, a/b and
// a/b/pixmoor.
TEST_F(SettingsFolderTest, TheFolderIsMadeWithItsParentsForTheUserAlone)
{
    const SettingsPlace place = configPlace(dir + "a/b");
    // An empty answer means there is nothing to tell the user; a failure would come back as the
    // message itself.
    EXPECT_EQ(pixmoor::prepareSettingsPlace(place), "");
    struct stat st {};
    // Fatal on failure, because st would stay zeroed and the mode checks after it would say
    // nothing useful.
    ASSERT_EQ(::stat(place.folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type and leaves the permission bits. A usual umask such as 022 takes
    // nothing from 0700, so the exact value can be compared.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The parent made on the way must be as private as the last folder, not just whatever the
    // umask leaves.
    ASSERT_EQ(::stat((dir + "a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second start finds it there.
    EXPECT_EQ(pixmoor::prepareSettingsPlace(place), "");
}

TEST_F(SettingsFolderTest, AFolderThatCannotKeepTheFileIsToldWithTheReason)
{
    // A plain file in the middle of the path makes creation fail with "Not a directory", whatever
    // rights the user has. The temporary stream is closed at the end of this statement, so the
    // file is complete before it is used.
    std::ofstream(dir + "plain") << "not a folder";
    fs::create_directories(dir + "locked/pixmoor");
    // This replaces the whole mode with 0500: the folder can be listed and entered, but no file
    // can be created in it.
    fs::permissions(dir + "locked/pixmoor", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directories(dir + "mine/pixmoor");
    // Written before the folder is locked two steps below; afterwards an ordinary user could no
    // longer create it.
    std::ofstream(dir + "mine/pixmoor/Pixmoor.Ini") << "[Program]\n";
    fs::permissions(dir + "mine/pixmoor/Pixmoor.Ini", fs::perms::owner_read);
    fs::permissions(dir + "mine/pixmoor", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        std::string base, message;
    } cases[] = {
        {dir + "plain/cfg", "Pixmoor cannot keep its settings: the folder " + dir +
                                "plain/cfg/pixmoor/ cannot be created (Not a directory). "
                                "Changes to them will be lost when Pixmoor ends."},
        {dir + "locked", "Pixmoor cannot keep its settings: the folder " + dir +
                             "locked/pixmoor/ cannot be written (Permission denied). "
                             "Changes to them will be lost when Pixmoor ends."},
        // A read-only file the user keeps there is theirs to keep so.
        {dir + "mine", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // The whole message is compared, so the folder, the system's reason and the closing
        // sentence all belong to what is checked.
        EXPECT_EQ(pixmoor::prepareSettingsPlace(configPlace(c.base)), c.message);
    }
    // Empty facts give Nowhere with a known program folder, so there is a file name but no folder
    // to blame, and the message names the two variables instead.
    EXPECT_EQ(pixmoor::prepareSettingsPlace(pixmoor::settingsPlace("/x/", {})),
              "Pixmoor cannot keep its settings: neither XDG_CONFIG_HOME nor HOME names a folder for them. "
              "Changes to them will be lost when Pixmoor ends.");
    // A place beside the program needs no configuration folder, so the two empty variables give no
    // message here.
    EXPECT_EQ(pixmoor::prepareSettingsPlace(pixmoor::settingsPlace("/x/", {false, true, "", ""})), "");
}

// The steps build on each other: the folder is first empty and writable, then holds the file, then
// is locked. The environment comes last.
TEST_F(SettingsFolderTest, FactsComeFromTheFileSystemAndTheEnvironment)
{
    const std::string app = dir + "app/";
    fs::create_directories(app);
    EXPECT_TRUE(pixmoor::findSettingsFacts(app).programFolderWritable);
    EXPECT_FALSE(pixmoor::findSettingsFacts(app).fileBesideProgram);
    // An empty file is enough: its presence counts, not its contents. It has to be made while the
    // folder can still be written.
    std::ofstream(app + "Pixmoor.Ini") << "";
    EXPECT_TRUE(pixmoor::findSettingsFacts(app).fileBesideProgram);
    // Read-only counts as read-only for root too, as for the profile writer.
    fs::permissions(app, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(pixmoor::findSettingsFacts(app).programFolderWritable);
    // A missing folder and an empty name both answer false. The empty name must not be taken as
    // the working folder, which might well be writable.
    EXPECT_FALSE(pixmoor::findSettingsFacts(dir + "missing/").programFolderWritable);
    EXPECT_FALSE(pixmoor::findSettingsFacts("").programFolderWritable);

    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old text after setenv
    // or unsetenv.
    const std::string saved = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/some/where", 1);
    EXPECT_EQ(pixmoor::findSettingsFacts(app).xdgConfigHome, "/some/where");
    ::unsetenv("XDG_CONFIG_HOME");
    // Unset is reported as an empty string, the same form the table above uses for it.
    EXPECT_EQ(pixmoor::findSettingsFacts(app).xdgConfigHome, "");
    // Here the pointer only tells whether the variable was set; its text comes from the copy. If
    // it was not set, the unsetenv above has already left things as they were found.
    if (xdg)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

// The install folders come from the build; the program's own folder counts
// as one also when reached through a link.
TEST_F(SettingsFolderTest, TheProgramIsInstalledWhereTheBuildInstallsIt)
{
    // Fatal on failure, since front() below is undefined on an empty list.
    ASSERT_FALSE(pixmoor::installFolders().empty());
    for (const std::string& folder : pixmoor::installFolders()) {
        EXPECT_EQ(folder.front(), '/') << folder;
        EXPECT_EQ(folder.back(), '/') << folder;
    }
    EXPECT_FALSE(pixmoor::findSettingsFacts(dir).installedProgram);
    const std::string installed = pixmoor::installFolders().front();
    // The machine running the tests may not have the install folder, and then the checks that need
    // a real one are left out.
    if (::access(installed.c_str(), F_OK) == 0) {
        EXPECT_TRUE(pixmoor::findSettingsFacts(installed).installedProgram);
        ASSERT_EQ(::symlink(installed.c_str(), (dir + "link").c_str()), 0);
        EXPECT_TRUE(pixmoor::findSettingsFacts(dir + "link/").installedProgram);
    }
}

// Both places are Nowhere and differ in the program folder. With none known there is no file name
// and no message; with "/opt/p/" known the loss of changes is told.
TEST_F(SettingsFolderTest, NoPlaceAtAllHasNothingToTell)
{
    const SettingsPlace place = pixmoor::settingsPlace("", {false, false, "", ""});
    EXPECT_EQ(place.kind, Kind::Nowhere);
    EXPECT_EQ(place.file, "");
    EXPECT_EQ(pixmoor::prepareSettingsPlace(place), "");
    EXPECT_NE(pixmoor::prepareSettingsPlace(pixmoor::settingsPlace("/opt/p/", {false, false, "", ""})), "");
}

}  // namespace
