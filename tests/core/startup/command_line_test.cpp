// The command line: what the arguments ask for, and the folder and file a
// path names.
#include "core/startup/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "core/text/display_text.h"
#include "support/folder_tree.h"

namespace pixmoor {
namespace {

// Checks how an argument list becomes a request, and how a path becomes a folder and a file name.
// parseCommandLine and absolutePath run over tables of cases; startPlaceOf is told whether its
// path is a folder, while findStartPlace has to find out from a temporary tree on the disk.
// Refusal texts are compared whole, so a change of wording has to be made here too.
TEST(CommandLine, WhatTheArgumentsAskFor)
{
    using A = CommandLineAction;
    // The order of the arguments decides: -h before --bogus asks for help, while --bogus before
    // --help is refused. A path read before the deciding argument stays in the request, as a does
    // when b is refused.
    struct Case {
        std::vector<std::string> arguments;
        CommandLineAction action;
        // No path and an empty path are different results: an empty list expects nullopt, one
        // empty argument expects an empty string.
        std::optional<std::string> path;
        std::string problem;
    } cases[] = {
        {{}, A::Run, std::nullopt, ""},
        {{"/pics"}, A::Run, "/pics", ""},
        {{"--help"}, A::Help, std::nullopt, ""},
        {{"-h", "--bogus"}, A::Help, std::nullopt, ""},
        {{"/pics", "--version"}, A::Version, "/pics", ""},
        {{"--bogus", "--help"}, A::Refuse, std::nullopt, "unknown option --bogus (pixmoor --help lists the options)"},
        {{"-x"}, A::Refuse, std::nullopt, "unknown option -x (pixmoor --help lists the options)"},
        {{"--", "-x"}, A::Run, "-x", ""},
        {{"--", "--"}, A::Run, "--", ""},
        {{"-"}, A::Run, "-", ""},
        {{"caf\xe9"}, A::Run, "caf\xe9", ""},
        {{""}, A::Run, "", ""},
        {{"a", "b"}, A::Refuse, "a", "one folder or file only: a and b given"},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = parseCommandLine(c.arguments);
        std::string shown;
        // Brackets keep an empty argument visible in a failure: it shows as [], while an empty
        // list shows nothing.
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(request.action, c.action) << shown;
        EXPECT_EQ(request.path, c.path) << shown;
        EXPECT_EQ(request.problem, c.problem) << shown;
    }
}

// A refusal is one line whatever the arguments hold: control characters and
// bytes that are not UTF-8 are shown escaped, and a backslash too, so that
// the escapes read back one way only.
TEST(CommandLine, AProblemIsOneLineWithTheArgumentsEscaped)
{
    struct Case {
        const char* what;
        // Starts with a dash so that it is taken for an option; the path checks below drop that
        // dash.
        std::string argument;
        std::string shown;
    } cases[] = {
        {"a line feed and a made-up line", "-x\nPixmoor: fake second line", "-x\\nPixmoor: fake second line"},
        {"tab and carriage return", "-a\tb\rc", "-a\\tb\\rc"},
        {"a backslash", "-back\\slash", "-back\\\\slash"},
        {"what looks like an escape", "-x\\x41", "-x\\\\x41"},
        {"a terminal's escape sequence", "-\x1b[31mred", "-\\x1b[31mred"},
        {"NUL's neighbours and DEL", std::string("-\x01\x1f\x7f", 4), "-\\x01\\x1f\\x7f"},
        {"UTF-8 stands", "-caf\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x99\x82", "-caf\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x99\x82"},
        {"a C1 control (NEL) and the first character after them", "-\xc2\x85-\xc2\xa0", "-\\xc2\\x85-\xc2\xa0"},
        {"an 8-bit name", "-caf\xe9", "-caf\\xe9"},
        {"a sequence cut short", "-cut\xe2\x82", "-cut\\xe2\\x82"},
        {"an overlong form and a surrogate", "-\xc0\xaf-\xed\xa0\x80", "-\\xc0\\xaf-\\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLineRequest unknown = parseCommandLine({c.argument});
        EXPECT_EQ(unknown.problem, "unknown option " + c.shown + " (pixmoor --help lists the options)");
        const std::string path = c.argument.substr(1);
        // After -- nothing is read as an option, so the same path given twice reaches the refusal
        // of a second path, and both places in the message must be escaped.
        const CommandLineRequest two = parseCommandLine({"--", path, path});
        EXPECT_EQ(two.problem, "one folder or file only: " + c.shown.substr(1) + " and " + c.shown.substr(1) + " given");
        std::string problem;
        EXPECT_EQ(findStartPlace("/nowhere/" + path, problem), std::nullopt);
        EXPECT_EQ(problem, "cannot open /nowhere/" + c.shown.substr(1) + ": No such file or directory");
        for (const std::string& line : {unknown.problem, two.problem, problem}) {
            EXPECT_TRUE(isValidUtf8(line)) << line;
            // Where char is signed, a byte such as 0xc3 is negative and would fail the comparison
            // with 0x20 without the cast.
            for (const char byte : line)
                EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f) << line;
        }
    }
}

// An absolute path comes back untouched, doubled slashes and all. A relative one is joined to the
// working folder without its empty and . parts, so ./icons/ in /home/me/ gives /home/me/icons. A
// .. is kept, since striking it out with the part before it names another place where that part is
// a link.
TEST(CommandLine, AbsolutePaths)
{
    struct Case {
        const char* path;
        const char* working;
        const char* absolute;
    } cases[] = {
        {"/pics/a.bmp", "/home/me", "/pics/a.bmp"},
        {"/pics//./", "/home/me", "/pics//./"},
        {"a.bmp", "/home/me", "/home/me/a.bmp"},
        {"./icons/", "/home/me/", "/home/me/icons"},
        {"icons//small/./a.bmp", "/home/me", "/home/me/icons/small/a.bmp"},
        {"../a.bmp", "/home/me", "/home/me/../a.bmp"},
        {".", "/home/me", "/home/me"},
        {"a.bmp", "/", "/a.bmp"},
        {".", "/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(absolutePath(c.path, c.working), c.absolute) << c.path << " in " << c.working;
}

// The folder part ends in exactly one slash however many the path had: /pics/// gives /pics/ and
// // gives /. A file directly under the root keeps / as its folder, not an empty text.
TEST(CommandLine, StartPlaces)
{
    EXPECT_EQ(startPlaceOf("/pics", true), (StartPlace{"/pics/", ""}));
    EXPECT_EQ(startPlaceOf("/pics///", true), (StartPlace{"/pics/", ""}));
    EXPECT_EQ(startPlaceOf("/", true), (StartPlace{"/", ""}));
    EXPECT_EQ(startPlaceOf("//", true), (StartPlace{"/", ""}));
    EXPECT_EQ(startPlaceOf("/pics/Save.BMP", false), (StartPlace{"/pics/", "Save.BMP"}));
    EXPECT_EQ(startPlaceOf("/a.bmp", false), (StartPlace{"/", "a.bmp"}));
}

TEST(CommandLine, FindsTheStartPlaceOnDisk)
{
    FolderTree tree;
    tree.makeFolder("caf\xe9");
    tree.makeFile("caf\xe9/-x");
    tree.makeLink("caf\xe9", "link");
    std::string problem;
    EXPECT_EQ(findStartPlace(tree.at("caf\xe9"), problem), (StartPlace{tree.dir() + "caf\xe9/", ""}));
    EXPECT_EQ(findStartPlace(tree.at("caf\xe9/-x"), problem), (StartPlace{tree.dir() + "caf\xe9/", "-x"}));
    // Links are followed to what they are, but the place keeps their name.
    EXPECT_EQ(findStartPlace(tree.at("link"), problem), (StartPlace{tree.dir() + "link/", ""}));
    EXPECT_TRUE(problem.empty());

    const std::string before = FolderTree::cwd();
    // Relative paths depend on the process's working folder. If the move failed, the next checks
    // would look in the wrong place, so the test stops here.
    ASSERT_EQ(::chdir(tree.root.c_str()), 0);
    EXPECT_EQ(findStartPlace("caf\xe9/./-x", problem), (StartPlace{tree.dir() + "caf\xe9/", "-x"}));
    EXPECT_EQ(findStartPlace(".", problem), (StartPlace{tree.dir(), ""}));
    ASSERT_EQ(::chdir(before.c_str()), 0);

    EXPECT_EQ(findStartPlace(tree.at("gone.bmp"), problem), std::nullopt);
    EXPECT_EQ(problem, "cannot open " + tree.at("gone.bmp") + ": No such file or directory");
    // The file exists, but a slash after its name asks for a folder, so the error is a different
    // one from that of a missing file.
    EXPECT_EQ(findStartPlace(tree.at("caf\xe9/-x/"), problem), std::nullopt);
    // The byte that is not UTF-8 shown escaped, the line being for a terminal.
    EXPECT_EQ(problem, "cannot open " + tree.at("caf\\xe9/-x/") + ": Not a directory");
}

}  // namespace
}  // namespace pixmoor
