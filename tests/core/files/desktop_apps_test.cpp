// The desktop's programs for a kind of file: Exec lines split as the
// desktop entry rules quote them, with the file as one whole argument; the
// order of programs from mimeapps.list files and caches; and where those
// files are looked for.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/files/desktop_apps.h"

namespace {

using pixmoor::desktop::execArguments;
using Args = std::vector<std::string>;

// The path and the URL are passed separately, and the field code in the Exec line decides which is
// used: %f and %F give the path, %u and %U the URL. A line without a field code, such as plain
// "viewer", comes back without the file.
TEST(DesktopApps, ExecLinesGiveTheFileAsOneArgument)
{
    // Blanks, quotes, a command substitution, a newline and a semicolon would each be split or
    // refused if the path were put in before the line is split, so the splitting has to come
    // first.
    const std::string path = "/g/a b \"q\" $(touch x)\n;.bmp";
    // Names a different file from the path, so that a case shows which of the two was put in.
    const std::string url = "file:///g/a%20b.bmp";
    // In the fifth case %i, %c and %k vanish without leaving empty arguments behind. Inside double
    // quotes a field code stays as written, so "%f" gives those two characters while the bare one
    // beside it gives the path. A backslash in quotes keeps the next quote, dollar, backquote or
    // backslash as plain text.
    struct Case {
        const char* exec;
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
        // An empty result must end the test here, because the next line dereferences it.
        ASSERT_TRUE(arguments);
        EXPECT_EQ(*arguments, c.expected);
    }
}

TEST(DesktopApps, ExecLinesThatAreNotQuotedByTheRulesAreRefused)
{
    // Refused are lines without a program, an unclosed quote, shell characters outside double
    // quotes, text joined to a closing quote, and a backslash before a character that needs none,
    // as in "\q".
    for (const char* exec : {"", "   ", "viewer \"%f", "viewer 'a b' %f", "viewer a;b %f", "viewer $HOME %f",
                             "viewer `id` %f", "viewer a|b", "viewer \"a\"b", "viewer \"\\q\" %f", "%f viewer"}) {
        SCOPED_TRACE(exec);
        const auto arguments = execArguments(exec, "/g/a.bmp", "file:///g/a.bmp");
        // The program itself is never the file.
        EXPECT_TRUE(!arguments || arguments->front() != "/g/a.bmp");
        // The line that begins with a field code may either be refused or give a list whose first
        // item is not the path; the others must give no result.
        if (std::string(exec) != "%f viewer") {
            EXPECT_FALSE(arguments);
        }
    }
}

TEST(DesktopApps, KeyFileValuesAndLists)
{
    // Covers a group header ending in a carriage return, blanks around the equals sign, "\s" for a
    // space, a translated key beside the plain one, and an unclosed header whose Exec must not
    // replace the earlier one.
    const std::string text =
        "# comment\n[Desktop Action New]\nExec=other\n[Desktop Entry]\r\nName=Viewer\nName[de]=Betrachter\n"
        "Exec = viewer\\s--x %f \nMimeType=image/bmp;image/x-bmp\\;odd;;\n[Broken\nExec=not this\n";
    EXPECT_EQ(pixmoor::desktop::keyFileValue(text, "Desktop Entry", "Exec"), "viewer --x %f");
    EXPECT_EQ(pixmoor::desktop::keyFileValue(text, "Desktop Entry", "Name"), "Viewer");
    EXPECT_FALSE(pixmoor::desktop::keyFileValue(text, "Desktop Entry", "Icon"));
    EXPECT_EQ(pixmoor::desktop::keyFileValue(text, "Desktop Action New", "Exec"), "other");
    // The value must reach splitList with its "\;" still marked, or the second type would be cut
    // in two. The empty items at the end are dropped.
    EXPECT_EQ(pixmoor::desktop::splitList(*pixmoor::desktop::keyFileValue(text, "Desktop Entry", "MimeType")),
              (Args{"image/bmp", "image/x-bmp;odd"}));
}

TEST(DesktopApps, ProgramsInOrderOfPreference)
{
    // Defaults of all lists come first, then added associations, then the cache, each program
    // once. With the user's list first, its removal drops viewer.desktop from the system's
    // defaults and from the cache, and pixmoor.desktop keeps its place from the defaults although
    // it is added again later.
    const Args types{"image/bmp", "image/x-bmp"};
    const std::string user =
        "[Default Applications]\nimage/png=paint.desktop\nimage/x-bmp=pixmoor.desktop;gone.desktop\n"
        "[Added Associations]\nimage/bmp=editor.desktop;pixmoor.desktop\n"
        "[Removed Associations]\nimage/bmp=viewer.desktop\n";
    const std::string system =
        "[Default Applications]\nimage/bmp=viewer.desktop\n[Added Associations]\nimage/bmp=gimp.desktop\n";
    const std::string cache = "[MIME Cache]\nimage/bmp=viewer.desktop;eog.desktop;\nimage/png=paint.desktop\n";
    EXPECT_EQ(pixmoor::desktop::handlers(types, {user, system}, {cache}),
              (Args{"pixmoor.desktop", "gone.desktop", "editor.desktop", "gimp.desktop", "eog.desktop"}));
    // A removal holds for what less important files say only.
    EXPECT_EQ(pixmoor::desktop::handlers(types, {system, user}, {cache}),
              (Args{"viewer.desktop", "pixmoor.desktop", "gone.desktop", "gimp.desktop", "editor.desktop",
                    "eog.desktop"}));
    EXPECT_TRUE(pixmoor::desktop::handlers({"image/gif"}, {user, system}, {cache}).empty());
}

TEST(DesktopApps, PlacesFollowTheXdgVariables)
{
    // The lookup holds its own copy of the map, so the pointers it returns stay valid while it
    // lives. A name that is not in the map gives null, as getenv does.
    const auto placesWith = [](std::map<std::string, std::string> env) {
        return pixmoor::desktop::places([env](const char* name) -> const char* {
            const auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
    };
    // Five folders with three names each give fifteen lists: in each folder the KDE name, the
    // GNOME name, then the plain one. The relative folder is left out, and the slash ending
    // /etc/xdg/b/ is not doubled.
    const auto set = placesWith({{"HOME", "/home/u"},
                                 {"XDG_CURRENT_DESKTOP", "KDE:GNOME"},
                                 {"XDG_CONFIG_DIRS", "/etc/xdg/a:relative:/etc/xdg/b/"},
                                 {"XDG_DATA_HOME", "/d/home"},
                                 {"XDG_DATA_DIRS", "/usr/share"}});
    EXPECT_EQ(set.mimeappsLists,
              (Args{"/home/u/.config/kde-mimeapps.list", "/home/u/.config/gnome-mimeapps.list",
                    "/home/u/.config/mimeapps.list", "/etc/xdg/a/kde-mimeapps.list", "/etc/xdg/a/gnome-mimeapps.list",
                    "/etc/xdg/a/mimeapps.list", "/etc/xdg/b/kde-mimeapps.list", "/etc/xdg/b/gnome-mimeapps.list",
                    "/etc/xdg/b/mimeapps.list", "/d/home/applications/kde-mimeapps.list",
                    "/d/home/applications/gnome-mimeapps.list", "/d/home/applications/mimeapps.list",
                    "/usr/share/applications/kde-mimeapps.list", "/usr/share/applications/gnome-mimeapps.list",
                    "/usr/share/applications/mimeapps.list"}));
    EXPECT_EQ(set.applicationDirs, (Args{"/d/home/applications/", "/usr/share/applications/"}));

    // With HOME alone the standard folders apply, and without a current desktop each folder gives
    // its plain list only.
    const auto unset = placesWith({{"HOME", "/home/u"}});
    EXPECT_EQ(unset.mimeappsLists, (Args{"/home/u/.config/mimeapps.list", "/etc/xdg/mimeapps.list",
                                         "/home/u/.local/share/applications/mimeapps.list",
                                         "/usr/local/share/applications/mimeapps.list",
                                         "/usr/share/applications/mimeapps.list"}));
    EXPECT_EQ(unset.applicationDirs, (Args{"/home/u/.local/share/applications/", "/usr/local/share/applications/",
                                           "/usr/share/applications/"}));
}

}  // namespace
