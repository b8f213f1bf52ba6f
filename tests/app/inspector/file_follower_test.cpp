// The file follower on a real folder: every way an editor saves is told,
// by the kernel's watch and by the looking that stands in where there is
// none, and following goes on after it (an in-place write, then the same
// save again); also after it was stopped and set on another path. Each
// wait is on the follower's own signal, never for a time: a reader reads
// the file at each signal, as the inspector does, until it reads the bytes
// just saved.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/inspector/FileFollower.h"
#include "app/inspector/save_ways.h"
#include "support/file_bytes.h"
#include "support/folder_tree.h"

namespace {

// Long enough for a loaded machine; a change is told at once.
constexpr int kPatienceMs = 5000;

save_ways::Bytes bytesOf(const std::string& text)
{
    return save_ways::Bytes(text.begin(), text.end());
}

// Reads the path at each of the follower's signals.
class Reader {
public:
    explicit Reader(FileFollower& follower) : spy_(&follower, &FileFollower::mayHaveChanged)
    {
        QObject::connect(&follower, &FileFollower::mayHaveChanged, &follower,
                         [this, &follower] { seen_ = readFileIfAny(follower.path()).value_or("<none>"); });
    }

    // Waits, signal by signal, until the reader has read `want`; what it
    // read last where it gives up.
    std::string waitFor(const std::string& want)
    {
        while (seen_ != want)
            if (!spy_.wait(kPatienceMs))
                return seen_;
        return seen_;
    }

private:
    QSignalSpy spy_;
    std::string seen_ = "<nothing read>";
};

class FileFollowerTest : public testing::TestWithParam<FileFollower::Mechanism> {};

TEST_P(FileFollowerTest, EveryWayOfSavingIsTold)
{
    for (const save_ways::Way& way : save_ways::all()) {
        SCOPED_TRACE(way.name);
        FolderTree tree;
        const std::string path = way.layOut(tree, bytesOf("first"));
        FileFollower follower(nullptr, GetParam());
        ASSERT_EQ(follower.polling(), GetParam() == FileFollower::Mechanism::Polling);
        follower.follow(path);
        ASSERT_TRUE(follower.following());
        Reader reader(follower);

        way.save(tree, path, bytesOf("saved"));
        EXPECT_EQ(reader.waitFor("saved"), "saved");
        // Following goes on: whatever file the path names now is watched.
        save_ways::put(path, bytesOf("then written in place"));
        EXPECT_EQ(reader.waitFor("then written in place"), "then written in place");
        way.save(tree, path, bytesOf("saved again"));
        EXPECT_EQ(reader.waitFor("saved again"), "saved again");
    }
}

// As the inspector does when it is closed and opened on another glyph.
TEST_P(FileFollowerTest, StoppedAndFollowingAnotherPathItTellsThatPath)
{
    FolderTree tree;
    const std::string path = tree.write("glyph.bmp", "first");
    const std::string other = tree.write("other.bmp", "other");
    FileFollower follower(nullptr, GetParam());
    follower.follow(path);
    follower.stop();
    EXPECT_FALSE(follower.following());

    Reader reader(follower);
    follower.follow(other);
    save_ways::renameOver(other, bytesOf("replacement"));
    EXPECT_EQ(reader.waitFor("replacement"), "replacement");
    EXPECT_EQ(follower.path(), other);
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, FileFollowerTest,
                         testing::Values(FileFollower::Mechanism::Best, FileFollower::Mechanism::Polling),
                         [](const auto& info) {
                             return info.param == FileFollower::Mechanism::Best ? "Kernel" : "Looking";
                         });

}  // namespace
