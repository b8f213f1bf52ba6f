// Folders on trees made here: entering folders by every kind of text and
// failing to, the listing and its order, the file masks, and the
// executable's own path from a folder whose name is not UTF-8.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/errors.h"
#include "core/files/folders.h"
#include "support/file_bytes.h"
#include "support/folder_tree.h"
#include "support/ordinary_user.h"

namespace pixmoor::fs {
namespace {

// The tree is a protected base so that root, at() and the make helpers stay reachable in the test
// bodies, which gtest compiles as classes derived from the fixture.
class FoldersTest : public ::testing::Test, protected FolderTree {};

class EnterFolderTest : public FoldersTest {
protected:
    void SetUp() override
    {
        // alpha comes before alpha/inner so that the parent exists first. Beta and beta are two
        // folders, so the tree needs a file system that tells letter case apart.
        for (const char* folder : {"gamma", "alpha", "Beta", "alpha/inner", "beta"})
            makeFolder(folder);
        makeFile("file.txt");
        makeLink(at("alpha"), "delta-link");
        makeLink(at("nowhere"), "dangling");
    }
};

TEST_F(EnterFolderTest, TextsThatReachAFolderGiveItsSystemName)
{
    struct Case {
        std::string text;
        std::string folder;
    };
    // Each text is taken from the folder the case before it reached.
    const std::vector<Case> cases = {
        {root + "/alpha", root + "/alpha"},
        {"inner", root + "/alpha/inner"},           // relative to the folder shown
        {"..", root + "/alpha"},
        {"./../gamma", root + "/gamma"},
        {root + "/gamma/", root + "/gamma"},        // trailing separator
        {root + "//Beta//", root + "/Beta"},
        {root + "/alpha/../beta", root + "/beta"},
        {root + "/delta-link", root + "/alpha"},    // the system's name for it
        {"/", "/"},
        {"//", "/"},
        {root, root},
    };
    // The order of the cases matters: "inner" resolves because the first case ended in alpha, ".."
    // then climbs back to alpha, and "./../gamma" climbs once more to root. A case put between
    // them changes what they reach. root itself must be free of links, or the system's names would
    // not start with it.
    std::string shown = root;
    for (const Case& c : cases) {
        shown = enterFolder(shown, c.text);
        EXPECT_EQ(shown, c.folder) << c.text;
        // The returned name and the process's real working folder are checked separately, since
        // one could be right without the other.
        EXPECT_EQ(workingFolder(), c.folder) << c.text;
    }
}

TEST_F(EnterFolderTest, AFolderThatCannotBeEnteredLeavesTheWorkingFolder)
{
    struct Case {
        std::string text;
        std::string message;
    };
    // The length 9 counts "/alpha" (6), the zero byte (1) and "/x" (2); without it the string
    // would end at the zero byte. The 5000 letters exceed what Linux allows for one name (255) and
    // for a whole path (4096).
    const std::vector<Case> cases = {
        {root + "/missing", "File not found"},
        {"missing/deeper", "File not found"},
        {root + "/file.txt", "Not a directory"},
        {root + "/dangling", "File not found"},
        {root + std::string("/alpha\0/x", 9), "File not found"},  // would enter alpha if cut short
        {root + "/" + std::string(5000, 'x'), "File name too long"},
    };
    // Starting in gamma, which no case names, makes a stray move to root or alpha visible.
    const std::string from = enterFolder(root, "gamma");
    for (const Case& c : cases) {
        try {
            enterFolder(from, c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const InOutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
        EXPECT_EQ(workingFolder(), root + "/gamma") << c.text;
    }
}

TEST_F(EnterFolderTest, AFolderWithoutPermissionGivesTheSystemsReason)
{
    makeFolder("locked");
    // Mode 0 takes away the search permission that chdir needs; root is opened to others so that
    // the refusal comes from locked and not from the folder above it.
    ASSERT_EQ(::chmod(at("locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    // Root enters any folder whatever its mode.
    const OrdinaryUserAnswer answer = asOrdinaryUser([&] {
        // The working folder is set to root first, so that a move made by the failing call can be
        // told afterwards.
        if (::chdir(root.c_str()) != 0)
            return std::string("could not enter the tree");
        try {
            enterFolder(root, "locked");
            return std::string("entered");
        } catch (const InOutError& e) {
            // A move is added to the message, so the one comparison with "Permission denied"
            // checks both the reason and that the folder stayed.
            return std::string(e.what()) + (workingFolder() == root ? "" : ", moved to " + workingFolder());
        }
    });
    ASSERT_TRUE(answer.answered) << answer.text;
    EXPECT_EQ(answer.text, "Permission denied");
}

TEST_F(EnterFolderTest, TheParentIsReachedAfterTheFolderShownIsGone)
{
    const std::string inner = enterFolder(root, "alpha/inner");
    // From "/" the process's own ".." is "/" again, so alpha can only be found through the path
    // passed in, whose last folder no longer exists.
    ASSERT_EQ(::chdir("/"), 0);
    ASSERT_EQ(::rmdir(inner.c_str()), 0);
    EXPECT_EQ(enterFolder(inner, ".."), root + "/alpha");
}

TEST(JoinPath, OneSeparatorBetweenAlsoAfterTheRoot)
{
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("/", "b"), "/b");
    // An empty folder adds no separator: "/b" would turn a relative name into one at the root.
    EXPECT_EQ(joinPath("", "b"), "b");
}

TEST_F(FoldersTest, ListingsKeepToTheirKindInAlphabeticalOrderWithNamesAsBytes)
{
    for (const char* folder : {"gamma", "alpha", "Beta", "beta", ".hidden", "caf\xe9"})
        makeFolder(folder);
    for (const char* file : {"zeta.bmp", "Alpha.BMP", "beta.bmp", "README", ".hidden.bmp", "\xff.bmp"})
        makeFile(file);
    makeLink(at("alpha"), "delta-link");      // a link counts as what it points to
    makeLink(at("zeta.bmp"), "link.bmp");
    makeLink(at("gone"), "dangling.bmp");     // a dangling link is a system entry
    ASSERT_EQ(::mkfifo(at("pipe.bmp").c_str(), 0644), 0);

    // Letter case does not decide the order; names that differ only in case
    // keep a fixed one, capitals first; other bytes count by their value.
    EXPECT_EQ(subfolders(root), (std::vector<std::string>{"alpha", "Beta", "beta", "caf\xe9", "delta-link", "gamma"}));
    // The byte 0xFF sorts last because it counts as 255, above 'z' (122); compared as a signed
    // char it would be -1 and come first. The dot names, the dangling link and the pipe appear in
    // neither list.
    EXPECT_EQ(ordinaryFiles(root),
              (std::vector<std::string>{"Alpha.BMP", "beta.bmp", "link.bmp", "README", "zeta.bmp", "\xff.bmp"}));
    EXPECT_TRUE(subfolders(at("missing")).empty());
    EXPECT_TRUE(ordinaryFiles(at("missing")).empty());
}

TEST_F(FoldersTest, ProgramsAreFilesSomeoneMayRun)
{
    makeFile("tool", 0755);
    // 0610 lets the group run the file but not its owner, so a test of the owner's bit alone would
    // miss it.
    makeFile("group-tool", 0610);
    makeFile("notes.txt");
    EXPECT_TRUE(isProgramFile(at("tool")));
    EXPECT_TRUE(isProgramFile(at("group-tool")));
    EXPECT_FALSE(isProgramFile(at("notes.txt")));
    EXPECT_FALSE(isProgramFile(at("missing")));
}

TEST(FileMask, WildcardsSeparatedBySemicolons)
{
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    };
    const std::vector<std::string> all{"Alpha.BMP", "archive.tar.gz", "beta.bmp", "notes.txt", "README", "zeta.bmp"};
    // A mask of blanks and semicolons holds no pattern and matches like an empty one, while
    // "*.ico" is a pattern that finds nothing. A final ".*" also accepts a name without a dot,
    // hence README for "r*.*".
    const Case cases[] = {
        {"*.*", all},  // also the names without any dot
        {"*", all},
        {"", all},
        {" ; ", all},
        {"*.bmp", {"Alpha.BMP", "beta.bmp", "zeta.bmp"}},
        {"*.BMP; *.txt ", {"Alpha.BMP", "beta.bmp", "notes.txt", "zeta.bmp"}},
        {"r*.*", {"README"}},
        {"*.gz", {"archive.tar.gz"}},
        {"?eta.bmp", {"beta.bmp", "zeta.bmp"}},
        {"*.ico", {}},
    };
    for (const Case& c : cases) {
        // Matches are gathered in the order of all, so each expected list must keep that order
        // too.
        std::vector<std::string> matched;
        for (const std::string& name : all) {
            if (matchesFileMask(c.mask, name))
                matched.push_back(name);
        }
        EXPECT_EQ(matched, c.names) << c.mask;
    }
}

// Started by the test below as a copy of this program, the program only
// writes where it is, before any test runs, and ends.
[[maybe_unused]] const bool reportedItself = [] {
    // This runs during static initialisation, before main, so executablePath() must not rely on
    // objects that other source files initialise at run time.
    if (const char* out = std::getenv("PIXMOOR_EXECUTABLE_REPORT")) {
        // The stream is a temporary, closed at the end of this statement. That matters because
        // _Exit runs no destructors and would lose text still buffered in a named stream.
        std::ofstream(out, std::ios::binary) << executablePath();
        std::_Exit(0);
    }
    return false;
}();

TEST_F(FoldersTest, TheExecutablesPathIsItsOwnBytesInAFolderNotNamedInUtf8)
{
    const std::string self = executablePath();
    ASSERT_FALSE(self.empty());
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(self.c_str(), resolved), nullptr);
    // Equality with realpath means the path is already absolute and free of links.
    EXPECT_EQ(self, resolved);

    const std::string folder = at("caf\xe9 \xff\xfe");
    makeFolder("caf\xe9 \xff\xfe");
    const std::string copy = folder + "/tests";
    std::error_code linked;
    // A hard link gives the program a second name without copying it, but cannot cross file
    // systems, hence the copy as fallback. A symbolic link would not serve, as it resolves back to
    // the first name.
    std::filesystem::create_hard_link(self, copy, linked);
    if (linked)
        std::filesystem::copy_file(self, copy);
    const std::string report = at("report");
    const std::string log = at("log");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The variable is set in the child alone, and execl passes it on. If execl fails, _exit(127)
    // keeps the child from returning into gtest and running the remaining tests a second time.
    if (child == 0) {
        const int out = ::open(log.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("PIXMOOR_EXECUTABLE_REPORT", report.c_str(), 1);
        ::execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // Waiting for the child to end ensures that the report is complete before it is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A signal or the 127 of a failed start both stop here, with the child's captured output in
    // the message.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << readFile(log);
    EXPECT_EQ(readFile(report), copy);
}

}  // namespace
}  // namespace pixmoor::fs
