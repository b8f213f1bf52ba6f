// The file follower on a real folder: each way a file's bytes change at its
// path is told, once the changes settle, also after it was stopped and set
// on another path. Waits on the follower's own signal, never for a time.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/inspector/FileFollower.h"
#include "support/folder_tree.h"

namespace {

// Long enough for a loaded machine; a change is told in about kSettleMs.
constexpr int kPatienceMs = 5000;

TEST(FileFollowerTest, EveryChangeAtThePathIsTold)
{
    struct Way {
        const char* name;
        std::function<void(const FolderTree&, const std::string& path)> change;
    };
    const Way ways[] = {
        {"written in place", [](const FolderTree& tree, const std::string&) { tree.write("glyph.bmp", "rewritten"); }},
        {"renamed over",
         [](const FolderTree& tree, const std::string& path) {
             std::filesystem::rename(tree.write("glyph.bmp.new", "replacement"), path);
         }},
        {"deleted", [](const FolderTree&, const std::string& path) { std::filesystem::remove(path); }},
        {"written back", [](const FolderTree& tree, const std::string&) { tree.write("glyph.bmp", "back"); }},
        {"written in place once more",
         [](const FolderTree& tree, const std::string&) { tree.write("glyph.bmp", "once more"); }},
    };
    FolderTree tree;
    const std::string path = tree.write("glyph.bmp", "first");
    FileFollower follower;
    follower.follow(path);
    ASSERT_TRUE(follower.following());
    QSignalSpy told(&follower, &FileFollower::mayHaveChanged);
    // Each way runs after the ones before it, on what they left.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        told.clear();
        way.change(tree, path);
        EXPECT_TRUE(told.wait(kPatienceMs)) << "not told";
    }
}

// As the inspector does when it is closed and opened on another glyph.
TEST(FileFollowerTest, StoppedAndFollowingAnotherPathItTellsThatPath)
{
    FolderTree tree;
    const std::string path = tree.write("glyph.bmp", "first");
    const std::string other = tree.write("other.bmp", "other");
    FileFollower follower;
    follower.follow(path);
    follower.stop();
    EXPECT_FALSE(follower.following());

    QSignalSpy told(&follower, &FileFollower::mayHaveChanged);
    follower.follow(other);
    std::filesystem::rename(tree.write("other.bmp.new", "replacement"), other);
    EXPECT_TRUE(told.wait(kPatienceMs)) << "not told";
    EXPECT_EQ(follower.path(), other);
}

}  // namespace
