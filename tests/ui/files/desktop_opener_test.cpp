// Handing a file to the desktop: which program's Exec line Open runs when
// the desktop's first choice is this program (the ids of mimeapps.list as
// the desktop entry rules define them, lists as long as the read cap
// allows), and what Show in Folder tells the user when nothing shows the
// folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "support/folder_tree.h"
#include "support/xdg_scope.h"
#include "ui/files/desktop_opener.h"
#include "ui/forms/application.h"

namespace {

using Args = std::vector<std::string>;

constexpr const char* kOwnEntry = "org.pixmoor.Pixmoor.desktop";

// The fixture stands between the opener and the real desktop: it swaps the two function hooks for
// recorders, so no program is launched and no bus is asked. FolderTree is a base, so it is built
// before xdg, which takes it.
class DesktopOpenerTest : public ::testing::Test, protected FolderTree {
protected:
    DesktopOpenerTest() : xdg(*this)
    {
        // The arguments are recorded before the answer is given, so a refused start still shows up
        // in started.
        pixmoor::ui::startProgram = [this](const Args& arguments) {
            started.push_back(arguments);
            return canStart;
        };
        // The failure callback is kept, not called, so a test decides when, and whether, the file
        // manager counts as silent.
        pixmoor::ui::showItemOverBus = [this](const std::string&, std::function<void()> failed) {
            noFileManager = std::move(failed);
        };
        write("data/applications/org.pixmoor.Pixmoor.desktop", "[Desktop Entry]\nExec=pixmoor %f\n");
        glyph = write("glyph.bmp", "BM");
    }
    // Both replacements capture this, so they must be out of the hooks before the fixture goes.
    ~DesktopOpenerTest() override
    {
        pixmoor::ui::startProgram = realStart_;
        pixmoor::ui::showItemOverBus = realShow_;
    }

    TApplication app;
    BoxRecorder boxes;
    XdgScope xdg;
    std::vector<Args> started;
    bool canStart = true;
    std::function<void()> noFileManager;
    std::string glyph;

private:
    // Initialisers run before the constructor's body, so these copies hold the real functions, not
    // the recorders.
    std::function<bool(const Args&)> realStart_ = pixmoor::ui::startProgram;
    std::function<void(const std::string&, std::function<void()>)> realShow_ = pixmoor::ui::showItemOverBus;
};

TEST_F(DesktopOpenerTest, OpenFindsEntriesByTheirFileIdsAndNothingOutside)
{
    makeFolder("outside");
    makeFolder("data/applications/kde4");
    write("outside/evil.desktop", "[Desktop Entry]\nExec=evil %f\n");
    write("data/applications/kde4/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n");
    // From data/applications, ../../outside/evil.desktop does reach a file that exists, as does
    // the absolute path after it; starting evil would show that a path was followed. The last id
    // names kde4/viewer.desktop with a dash for the slash.
    write("config/mimeapps.list", std::string("[Default Applications]\nimage/bmp=") + kOwnEntry +
                                      ";../../outside/evil.desktop;/" + at("outside/evil.desktop") +
                                      ";kde4/viewer.desktop;kde4-viewer.desktop\n");
    EXPECT_EQ(pixmoor::ui::openInDesktop(glyph, kOwnEntry), "");
    EXPECT_EQ(started, (std::vector<Args>{{"viewer", glyph}}));
}

TEST_F(DesktopOpenerTest, OpenReadsListsAsLongAsTheCapAllows)
{
    // 250,000 ids that name nothing, then the one program that is there.
    std::string list = std::string("[Default Applications]\nimage/bmp=") + kOwnEntry + ";";
    // Counting from 100000 keeps each number at six digits, so each id takes 16 bytes with its
    // semicolon: 4,000,000 in all, just under the cap of 4,194,304.
    for (int i = 0; i < 250000; ++i)
        list += "n" + std::to_string(100000 + i) + ".desktop;";
    list += "viewer.desktop\n";
    ASSERT_LE(list.size(), std::size_t(4) << 20);
    write("config/mimeapps.list", list);
    write("data/applications/mimeinfo.cache", "[MIME Cache]\n" + list.substr(list.find("image/bmp")));
    write("data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n");
    EXPECT_EQ(pixmoor::ui::openInDesktop(glyph, kOwnEntry), "");
    EXPECT_EQ(started, (std::vector<Args>{{"viewer", glyph}}));
}

TEST_F(DesktopOpenerTest, ShowInFolderSaysSoWhenNothingShowsTheFolder)
{
    const std::string warning =
        "No file manager answered, and the desktop's opener (xdg-open) could not be started to show the folder.";
    struct Case {
        bool fileManager;
        bool opener;
        std::size_t boxes;
    } cases[] = {{true, false, 0}, {false, true, 0}, {false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileManager) + " " + std::to_string(c.opener));
        // One fixture serves all three cases, so what the last one recorded must go first.
        boxes.boxes.clear();
        started.clear();
        canStart = c.opener;
        pixmoor::ui::showInFolder(glyph);
        ASSERT_TRUE(noFileManager);
        // The file manager's silence is known later, from the event loop.
        EXPECT_TRUE(boxes.boxes.empty());
        if (!c.fileManager) {
            // Plays the bus reporting failure; the fallback to xdg-open has run by the time this
            // returns.
            noFileManager();
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0][0], "xdg-open");
        }
        ASSERT_EQ(boxes.boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.boxes[0].kind, TMsgDlgType::mtWarning);
            EXPECT_EQ(boxes.boxes[0].text, warning);
        }
        // Emptied so that the check in the next case proves a new callback was handed over.
        noFileManager = nullptr;
    }
}

}  // namespace
