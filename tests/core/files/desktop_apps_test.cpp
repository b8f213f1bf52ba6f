// The desktop's programs for a kind of file: Exec lines split as the
// desktop entry rules quote them, with the file as one whole argument; the
// order of programs from mimeapps.list files and caches; where those files
// are looked for; and the entry file a desktop file id names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/files/desktop_apps.h"
#include "support/folder_tree.h"

namespace {

using pixmoor::desktop::execArguments;
using Args = std::vector<std::string>;

// Each line is split by execArguments with the same path and URL, and the whole argument list is
// compared, so an argument too many or too few fails as surely as a wrong one.
TEST(DesktopApps, ExecLinesGiveTheFileAsOneArgument)
{
    // The path holds a space, quotes, shell syntax, a newline and a semicolon, and is expected
    // back byte for byte. That holds only if the file is put in after the line has been split and
    // unquoted; put in before, the path would itself be cut up.
    const std::string path = "/g/a b \"q\" $(touch x)\n;.bmp";
    // The URL names a different file from the path, so the result shows which of the two a code
    // took: %f and %F give the path, %u and %U the URL.
    const std::string url = "file:///g/a%20b.bmp";
    struct Case {
        const char* exec;
        // The expected lists also fix the less obvious rules: %i, %c and %k vanish without leaving
        // an empty argument, a code inside double quotes stays literal text, %% becomes one
        // percent sign, and a line without a file code gets no file added.
        Args expected;
    } cases[] = {
        {"viewer %f", {"viewer", path}},
        {"viewer %F", {"viewer", path}},
        {"viewer %U", {"viewer", url}},
        {"viewer --file=%f", {"viewer", "--file=" + path}},
        {"/opt/v/bin/viewer -n %i %c %k %f", {"/opt/v/bin/viewer", "-n", path}},
        {"\"/opt/my viewer/run\" \"%f\" %f", {"/opt/my viewer/run", "%f", path}},
        {"viewer \"a \\\"b\\\" \\$c \\`d\\` \\\\e\" %u", {"viewer", "a \"b\" $c `d` \\e", url}},
        {"viewer 100%% %f", {"viewer", "100%", path}},
        {"viewer", {"viewer"}},
        {"  viewer\t %f  ", {"viewer", path}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec);
        const auto arguments = execArguments(c.exec, path, url);
        // The result is dereferenced below, so a refused line has to end the test here.
        ASSERT_TRUE(arguments);
        EXPECT_EQ(*arguments, c.expected);
    }
}

TEST(DesktopApps, ExecLinesOutsideTheRulesAreRefused)
{
    // Refused for their quoting are a quote left open, text straight after a closing quote, and a
    // backslash in quotes before a character that needs none. Single quotes, ';', '$', '`' and '|'
    // are refused when they stand outside double quotes.
    for (const char* exec : {"", "   ", "viewer \"%f", "viewer 'a b' %f", "viewer a;b %f", "viewer $HOME %f",
                             "viewer `id` %f", "viewer a|b", "viewer \"a\"b", "viewer \"\\q\" %f",
                             // No program to run: empty, or a field code.
                             "\"\" %f", "%f viewer", "%i viewer", "%U", "viewer%k %f",
                             // One file opens; two file codes ask for more.
                             "viewer %f %u", "viewer %F %U", "viewer --in=%f %f", "viewer %u%U"}) {
        SCOPED_TRACE(exec);
        EXPECT_FALSE(execArguments(exec, "/g/a.bmp", "file:///g/a.bmp"));
    }
}

TEST(DesktopApps, KeyFileValuesAndLists)
{
    // Exec stands in three groups with different values, so an answer from the wrong group shows.
    // The entry group's header ends in CR LF and must still be recognised, and the last header
    // lacks its closing bracket.
    const std::string text =
        "# comment\n[Desktop Action New]\nExec=other\n[Desktop Entry]\r\nName=Viewer\nName[de]=Betrachter\n"
        "Exec = viewer\\s--x %f \nMimeType=image/bmp;image/x-bmp\\;odd;;\n[Broken\nExec=not this\n";
    // The stored text is "Exec = viewer\s--x %f " with a space at its end: the spaces around '='
    // and at the end go, and \s becomes the space before --x.
    EXPECT_EQ(pixmoor::desktop::keyFileValue(text, "Desktop Entry", "Exec"), "viewer --x %f");
    EXPECT_EQ(pixmoor::desktop::keyFileValue(text, "Desktop Entry", "Name"), "Viewer");
    // An absent key gives no value at all, which a caller can tell from an empty one.
    EXPECT_FALSE(pixmoor::desktop::keyFileValue(text, "Desktop Entry", "Icon"));
    EXPECT_EQ(pixmoor::desktop::keyFileValue(text, "Desktop Action New", "Exec"), "other");
}

TEST(DesktopApps, ListValuesAreReadInOnePassFromTheLeft)
{
    struct Case {
        const char* value;
        // In a\\;b.desktop; the first two backslashes pair up into one, which leaves the ';' bare
        // to separate. Replacing every \; first would instead join both ids into one. Empty parts
        // are dropped, while an unknown escape such as \x and a lone backslash at the end stay as
        // written.
        Args parts;
    } cases[] = {
        {R"(a\\;b.desktop;)", {R"(a\)", "b.desktop"}},
        {R"(a\;b.desktop;)", {"a;b.desktop"}},
        {R"(a\\\;b;)", {R"(a\;b)"}},
        {R"(a\s b\t;;c\n\r;)", {"a  b\t", "c\n\r"}},
        {R"(\\\\;\\)", {R"(\\)", R"(\)"}},
        {R"(odd\x;end\)", {R"(odd\x)", R"(end\)"}},
        {";;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(pixmoor::desktop::splitList(c.value), c.parts);
    }
    // So in a mimeapps.list: the escaped backslash is a backslash, the ';'
    // after it ends the id.
    EXPECT_EQ(pixmoor::desktop::handlers({"image/bmp"}, {"[Default Applications]\nimage/bmp=a\\\\;b.desktop;\n"}, {}),
              (Args{"a\\", "b.desktop"}));
}

TEST(DesktopApps, ProgramsInOrderOfPreference)
{
    const Args types{"image/bmp", "image/x-bmp"};
    // The PNG line must not leak into the result, and pixmoor.desktop is both a default and an
    // added program, so it must be listed once, at its earlier place.
    const std::string user =
        "[Default Applications]\nimage/png=paint.desktop\nimage/x-bmp=pixmoor.desktop;gone.desktop\n"
        "[Added Associations]\nimage/bmp=editor.desktop;pixmoor.desktop\n"
        "[Removed Associations]\nimage/bmp=viewer.desktop\n";
    const std::string system =
        "[Default Applications]\nimage/bmp=viewer.desktop\n[Added Associations]\nimage/bmp=gimp.desktop\n";
    const std::string cache = "[MIME Cache]\nimage/bmp=viewer.desktop;eog.desktop;\nimage/png=paint.desktop\n";
    // Defaults of all the lists come first, then added associations, then the caches. The user's
    // removal takes viewer.desktop out of the system defaults and out of the cache, which leaves
    // eog.desktop last. Ids are not checked against installed programs here, so gone.desktop
    // stays.
    EXPECT_EQ(pixmoor::desktop::handlers(types, {user, system}, {cache}),
              (Args{"pixmoor.desktop", "gone.desktop", "editor.desktop", "gimp.desktop", "eog.desktop"}));
    // A removal holds for what less important files say only.
    EXPECT_EQ(pixmoor::desktop::handlers(types, {system, user}, {cache}),
              (Args{"viewer.desktop", "pixmoor.desktop", "gone.desktop", "gimp.desktop", "editor.desktop",
                    "eog.desktop"}));
    EXPECT_TRUE(pixmoor::desktop::handlers({"image/gif"}, {user, system}, {cache}).empty());
}

// Lists of as many ids as the read cap lets through (4 MiB a file), with
// removals and repeats everywhere: the order is as for a short list.
TEST(DesktopApps, ProgramsOfListsAsLongAsTheCapAllows)
{
    // At this length, looking for every id by walking a list would take on the order of 250000
    // squared, or 62 billion, comparisons.
    constexpr int kIds = 250000;
    const auto id = [](int i) { return "a" + std::to_string(i) + ".desktop"; };
    std::string all;
    std::string reversed;
    std::string even;
    for (int i = 0; i < kIds; ++i) {
        all += id(i) + ';';
        reversed += id(kIds - 1 - i) + ';';
        if (i % 2 == 0)
            even += id(i) + ';';
    }
    // An id with its ';' takes 10 bytes plus its digits, so the list is 3,888,890 bytes long,
    // under the limit of 4,194,304.
    ASSERT_LE(all.size(), std::size_t(4) << 20);
    // The even ids are removed and added in the same text, and the expected list lacks them: a
    // removal also strikes the added associations of its own file.
    const std::string user = "[Removed Associations]\nimage/bmp=" + even + "\n[Added Associations]\nimage/bmp=" + all + "\n";
    const std::string system = "[Default Applications]\nimage/bmp=" + reversed + "\n";
    const std::string cache = "[MIME Cache]\nimage/bmp=" + all + "extra.desktop\n";
    // The system defaults run downwards from a249999, and without the even ids they leave a249999,
    // a249997 and so on to a1. The added list and the cache then only repeat these or name removed
    // ids, so extra.desktop is the one new id.
    Args expected;
    for (int i = kIds - 1; i >= 0; i -= 2)
        expected.push_back(id(i));
    expected.push_back("extra.desktop");
    EXPECT_EQ(pixmoor::desktop::handlers({"image/bmp"}, {user, system}, {cache}), expected);
}

TEST(DesktopApps, FileIdsNameEntriesBelowTheApplicationsFoldersOnly)
{
    FolderTree tree;
    for (const char* folder : {"user", "user/applications", "user/applications/kde4", "user/applications/a-b",
                               "user/applications/a", "user/applications/a/b", "user/applications/sub",
                               "user/applications/sub/deeper", "system", "system/applications", "outside"})
        tree.makeFolder(folder);
    // The files that must not be reached do exist, so a refusal below comes from the id and not
    // from a missing file.
    for (const char* file : {"user/applications/viewer.desktop", "user/applications/kde4/viewer.desktop",
                             "user/applications/a/b/c.desktop", "user/applications/a/b-c.desktop",
                             "user/applications/a-b/c.desktop", "user/applications/sub/deeper/x.desktop",
                             "user/applications/notes.txt", "system/applications/viewer.desktop",
                             "system/applications/kde4-viewer.desktop", "system/applications/only.desktop",
                             "outside/evil.desktop", "user/evil.desktop"})
        tree.write(file, "[Desktop Entry]\nExec=viewer %f\n");
    // A folder linked in is not listed, so nothing reaches out through it.
    tree.makeLink(tree.at("outside"), "user/applications/link");
    // The more important folder comes first. One folder is given with a trailing slash and one
    // without, and both must give well-formed paths.
    const pixmoor::desktop::DesktopEntries entries({tree.at("user/applications/"), tree.at("system/applications")});

    struct Case {
        const char* id;
        // For kde4-viewer.desktop the user's file in a subfolder beats the system file of exactly
        // that name, so the folder's importance counts before depth. For a-b-c.desktop,
        // a/b/c.desktop lies deepest and loses; of the other two, a-b/c.desktop sorts before
        // a/b-c.desktop because '-' (0x2D) is less than '/' (0x2F).
        const char* file;  // below the tree, or nothing
    } cases[] = {
        {"viewer.desktop", "user/applications/viewer.desktop"},
        // '-' stands for a folder; the more important folder's file counts.
        {"kde4-viewer.desktop", "user/applications/kde4/viewer.desktop"},
        {"only.desktop", "system/applications/only.desktop"},
        {"sub-deeper-x.desktop", "user/applications/sub/deeper/x.desktop"},
        // Three files of one id: the one fewer folders down, then by name.
        {"a-b-c.desktop", "user/applications/a-b/c.desktop"},
        {"../../outside/evil.desktop", nullptr},
        {"../evil.desktop", nullptr},
        {"..-evil.desktop", nullptr},
        {"kde4/viewer.desktop", nullptr},
        {"link-evil.desktop", nullptr},
        {"notes.txt", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(entries.file(c.id), c.file ? std::optional<std::string>(tree.at(c.file)) : std::nullopt);
    }
    const std::string absolute = tree.at("outside/evil.desktop");
    EXPECT_FALSE(entries.file(absolute));
    // A folder that does not exist simply holds no entries; it is no error.
    EXPECT_FALSE(pixmoor::desktop::DesktopEntries({tree.at("missing/applications/")}).file("viewer.desktop"));
}

TEST(DesktopApps, PlacesFollowTheXdgVariables)
{
    // Stands in for getenv, null for an unset variable included, so the real environment has no
    // say. The lookup owns a copy of the map, which keeps the returned pointers valid as long as
    // it lives.
    const auto placesWith = [](std::map<std::string, std::string> env) {
        return pixmoor::desktop::places([env](const char* name) -> const char* {
            const auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
    };
    const auto set = placesWith({{"HOME", "/home/u"},
                                 {"XDG_CURRENT_DESKTOP", "KDE:GNOME"},
                                 {"XDG_CONFIG_DIRS", "/etc/xdg/a:relative:/etc/xdg/b/"},
                                 {"XDG_DATA_HOME", "/d/home"},
                                 {"XDG_DATA_DIRS", "/usr/share"}});
    // Five folders with three names each make 15 paths. In each folder the desktops' own lists
    // come first, in the order of XDG_CURRENT_DESKTOP and in lower case, then the plain one. The
    // relative folder is dropped, and the slash ending /etc/xdg/b/ is not doubled.
    EXPECT_EQ(set.mimeappsLists,
              (Args{"/home/u/.config/kde-mimeapps.list", "/home/u/.config/gnome-mimeapps.list",
                    "/home/u/.config/mimeapps.list", "/etc/xdg/a/kde-mimeapps.list", "/etc/xdg/a/gnome-mimeapps.list",
                    "/etc/xdg/a/mimeapps.list", "/etc/xdg/b/kde-mimeapps.list", "/etc/xdg/b/gnome-mimeapps.list",
                    "/etc/xdg/b/mimeapps.list", "/d/home/applications/kde-mimeapps.list",
                    "/d/home/applications/gnome-mimeapps.list", "/d/home/applications/mimeapps.list",
                    "/usr/share/applications/kde-mimeapps.list", "/usr/share/applications/gnome-mimeapps.list",
                    "/usr/share/applications/mimeapps.list"}));
    EXPECT_EQ(set.applicationDirs, (Args{"/d/home/applications/", "/usr/share/applications/"}));

    const auto unset = placesWith({{"HOME", "/home/u"}});
    // With just HOME set, the standard folders fill in for the XDG variables, and without a
    // current desktop each folder gives the plain name alone.
    EXPECT_EQ(unset.mimeappsLists, (Args{"/home/u/.config/mimeapps.list", "/etc/xdg/mimeapps.list",
                                         "/home/u/.local/share/applications/mimeapps.list",
                                         "/usr/local/share/applications/mimeapps.list",
                                         "/usr/share/applications/mimeapps.list"}));
    EXPECT_EQ(unset.applicationDirs, (Args{"/home/u/.local/share/applications/", "/usr/local/share/applications/",
                                           "/usr/share/applications/"}));

    // A relative base is passed over, HOME as much as the XDG variables.
    const auto relative = placesWith({{"HOME", "relative/home"}, {"XDG_DATA_HOME", "/d/home"}});
    // No path under .config remains, since that folder could come only from HOME, while the
    // absolute XDG_DATA_HOME still counts.
    EXPECT_EQ(relative.mimeappsLists,
              (Args{"/etc/xdg/mimeapps.list", "/d/home/applications/mimeapps.list",
                    "/usr/local/share/applications/mimeapps.list", "/usr/share/applications/mimeapps.list"}));
    EXPECT_EQ(relative.applicationDirs,
              (Args{"/d/home/applications/", "/usr/local/share/applications/", "/usr/share/applications/"}));
}

}  // namespace
