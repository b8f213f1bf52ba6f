// The versions kept of the files shown: a save told from the same write
// read twice by the picture and the stamp, what it changed against the
// version before, the last fifty of a file, and the budget of all files
// together, which never takes the newest version of the file just shown.
#include "core/images/version_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/folder_tree.h"
#include "support/glyph_art.h"

namespace pixmoor {
namespace {

Bitmap solid(int width, int height, Rgb colour)
{
    return glyph_art::bitmapOf(width, height, [colour](int, int) { return colour; });
}

// `base` with its first `n` pixels black.
Bitmap withBlack(const Bitmap& base, int n)
{
    Bitmap b = base;
    for (int i = 0; i < n; ++i)
        b.pixels[std::size_t(i)] = 0;
    return b;
}

FileStamp stamp(std::int64_t written) { return {100, written}; }

TEST(VersionHistory, ASaveIsToldAgainstTheVersionShownBeforeIt)
{
    VersionHistory history;
    const Bitmap first = solid(4, 2, 0xFFFFFF);
    struct Step {
        Bitmap bitmap;
        std::int64_t written;
        bool save;
        const char* lastSave;  // nullptr: none yet
        std::size_t kept;
    };
    const Step steps[] = {
        {first, 1, false, nullptr, 1},                       // first shown: no save
        {first, 1, false, nullptr, 1},                       // the same write read again
        {withBlack(first, 3), 2, true, "3 pixels changed", 2},
        {withBlack(first, 3), 2, false, "3 pixels changed", 2},  // read again
        {withBlack(first, 3), 3, true, "No pixel changed", 2},   // written again as it was
        {first, 3, true, "3 pixels changed", 3},             // another picture, the stamp alike
        {solid(2, 2, 0xFFFFFF), 4, true, "No pixel changed, in the top-left 2 x 2 both have", 4},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++n);
        const VersionHistory::Shown shown = history.show("/g/a.bmp", step.bitmap, stamp(step.written), n * 1000);
        EXPECT_EQ(shown.save, step.save);
        EXPECT_EQ(shown.changes.has_value(), step.save);
        const std::optional<std::string> last = history.lastSave("/g/a.bmp");
        EXPECT_EQ(last.value_or("none"), step.lastSave ? step.lastSave : "none");
        EXPECT_EQ(history.versions("/g/a.bmp").size(), step.kept);
    }
    const auto& versions = history.versions("/g/a.bmp");
    EXPECT_EQ(versions.front().shownAt, 1000);
    EXPECT_EQ(versions.back().bitmap.width, 2);
    EXPECT_LT(versions.front().number, versions.back().number);

    // Another file has its own versions and no save yet.
    EXPECT_FALSE(history.show("/g/b.bmp", first, stamp(1), 0).save);
    EXPECT_FALSE(history.lastSave("/g/b.bmp").has_value());
    EXPECT_EQ(history.versions("/g/b.bmp").size(), 1u);
    EXPECT_TRUE(history.versions("/g/never.bmp").empty());
    EXPECT_EQ(history.count(), 5u);
}

TEST(VersionHistory, KeepsTheLastFiftyOfAFile)
{
    VersionHistory history;
    const Bitmap base = solid(8, 8, 0xFFFFFF);
    for (int i = 0; i <= 60; ++i)
        history.show("a.bmp", withBlack(base, i), stamp(i), i);
    const auto& versions = history.versions("a.bmp");
    ASSERT_EQ(versions.size(), VersionHistory::kKeptPerFile);
    EXPECT_EQ(versions.front().shownAt, 11);
    EXPECT_EQ(versions.back().shownAt, 60);
    EXPECT_EQ(history.count(), 50u);
    EXPECT_EQ(history.bytes(), 50 * VersionHistory::bytesOf("a.bmp", base));
}

TEST(VersionHistory, TheBudgetTakesTheOldestOfAnyFileButNeverTheNewestShown)
{
    const Bitmap base = solid(16, 16, 0xFFFFFF);
    const std::size_t one = VersionHistory::bytesOf("a.bmp", base);
    VersionHistory history(3 * one);
    history.show("a.bmp", base, stamp(1), 1);
    history.show("b.bmp", base, stamp(1), 2);
    history.show("b.bmp", withBlack(base, 1), stamp(2), 3);
    ASSERT_EQ(history.lastSave("b.bmp"), "1 pixel changed");
    history.show("a.bmp", withBlack(base, 1), stamp(2), 4);  // a's first goes
    ASSERT_EQ(history.versions("a.bmp").size(), 1u);
    EXPECT_EQ(history.versions("a.bmp").front().shownAt, 4);
    EXPECT_EQ(history.versions("b.bmp").size(), 2u);
    history.show("c.bmp", base, stamp(1), 5);  // b's first goes
    history.show("d.bmp", base, stamp(1), 6);  // and its second
    EXPECT_TRUE(history.versions("b.bmp").empty());
    EXPECT_EQ(history.count(), 3u);
    EXPECT_LE(history.bytes(), 3 * one);

    // b, written while it had no version kept, is a first showing again,
    // and what was said of its last save goes.
    EXPECT_FALSE(history.show("b.bmp", withBlack(base, 5), stamp(9), 7).save);
    EXPECT_FALSE(history.lastSave("b.bmp").has_value());

    // A picture larger than the whole budget is told against the version
    // before it but not kept, and the file's older versions go with it, so
    // that the next save is not told against a stale one.
    VersionHistory small(3 * one);
    small.show("a.bmp", withBlack(base, 1), stamp(1), 1);
    small.show("a.bmp", withBlack(base, 2), stamp(2), 2);
    const VersionHistory::Shown big = small.show("a.bmp", solid(64, 64, 0), stamp(3), 3);
    ASSERT_TRUE(big.save);
    EXPECT_EQ(big.changes->changed, 16 * 16 - 2);
    EXPECT_TRUE(small.versions("a.bmp").empty());
    EXPECT_EQ(small.bytes(), 0u);
    EXPECT_FALSE(small.show("a.bmp", base, stamp(4), 4).save);
}

TEST(VersionHistory, TheStampIsTheFilesSizeAndWriteTime)
{
    FolderTree tree;
    const std::string path = tree.write("a.bmp", std::string("12345"));
    const FileStamp before = readFileStamp(path);
    EXPECT_EQ(before.size, 5u);
    EXPECT_NE(before.written, 0);
    EXPECT_EQ(readFileStamp(path), before);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    EXPECT_NE(readFileStamp(path), before);
    EXPECT_EQ(readFileStamp(tree.at("missing.bmp")), FileStamp{});
}

}  // namespace
}  // namespace pixmoor
