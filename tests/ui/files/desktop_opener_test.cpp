// Handing a file to the desktop: which program's Exec line Open runs when
// the desktop's first choice is this program (the ids of mimeapps.list as
// the desktop entry rules define them, lists as long as the read cap
// allows).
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

class DesktopOpenerTest : public ::testing::Test, protected FolderTree {
protected:
    DesktopOpenerTest() : xdg(*this)
    {
        pixmoor::ui::startProgram = [this](const Args& arguments) {
            started.push_back(arguments);
            return canStart;
        };
        pixmoor::ui::showItemOverBus = [this](const std::string&, std::function<void()> failed) {
            noFileManager = std::move(failed);
        };
        write("data/applications/org.pixmoor.Pixmoor.desktop", "[Desktop Entry]\nExec=pixmoor %f\n");
        glyph = write("glyph.bmp", "BM");
    }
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
    std::function<bool(const Args&)> realStart_ = pixmoor::ui::startProgram;
    std::function<void(const std::string&, std::function<void()>)> realShow_ = pixmoor::ui::showItemOverBus;
};

TEST_F(DesktopOpenerTest, OpenFindsEntriesByTheirFileIdsAndNothingOutside)
{
    makeFolder("outside");
    makeFolder("data/applications/kde4");
    write("outside/evil.desktop", "[Desktop Entry]\nExec=evil %f\n");
    write("data/applications/kde4/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n");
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

}  // namespace
