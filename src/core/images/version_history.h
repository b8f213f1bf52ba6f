// The versions of glyph files a viewer has shown in one run, kept in memory
// only: for each file the last kKeptPerFile distinct pictures, oldest
// first, all files together within a budget of bytes; and, for each file,
// what its last save changed against the picture shown before it. Which
// showing is a save is told by the pictures and the file's stamp, so that a
// file read twice for one save counts once, and a save that changed no pixel
// still counts. Plain values in and out; nothing is ever written to disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/images/bitmap.h"
#include "core/images/glyph_changes.h"

namespace pixmoor {

// What tells one write of a file from another: its size and the time it was
// last written, in nanoseconds as the file system keeps it.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t written = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (bytes) now; all zero when it cannot be
// read.
FileStamp readFileStamp(const std::string& path);

struct GlyphVersion {
    // 1, 2, 3... in the order the versions were kept, over all files.
    std::uint64_t number = 0;
    // When it was shown, as the caller counts time.
    std::int64_t shownAt = 0;
    Bitmap bitmap;
};

class VersionHistory {
public:
    static constexpr std::size_t kKeptPerFile = 50;
    // All versions of all files together; the oldest go first beyond it.
    static constexpr std::size_t kDefaultBudget = 64u * 1024 * 1024;

    explicit VersionHistory(std::size_t budget = kDefaultBudget) : budget_(budget) {}

    // What a showing was.
    struct Shown {
        // A save: the file was written since it was last shown. The first
        // showing of a file is none: there is nothing to say it changed.
        bool save = false;
        // For a save, what it changed against the version shown before it.
        std::optional<GlyphChanges> changes;
    };

    // `bitmap`, read from `path` with `stamp`, is shown at `shownAt`: kept as
    // the file's newest version unless its pixels are those of the newest
    // kept already. A picture larger than the whole budget is not kept, so
    // the next save of that file is a first showing again.
    Shown show(const std::string& path, const Bitmap& bitmap, const FileStamp& stamp, std::int64_t shownAt);

    // The file's versions kept, oldest first; empty for a file never shown.
    const std::deque<GlyphVersion>& versions(const std::string& path) const;
    // changesText of the file's last save, if one was seen.
    std::optional<std::string> lastSave(const std::string& path) const;

    // The versions of every file, and the bytes they hold as the budget
    // counts them.
    std::size_t count() const { return count_; }
    std::size_t bytes() const { return bytes_; }
    static std::size_t bytesOf(const std::string& path, const Bitmap& bitmap);

private:
    struct File {
        std::deque<GlyphVersion> versions;
        FileStamp stamp;
        std::optional<std::string> lastSave;
    };

    void dropOldest(const std::string& path);
    void keepWithinBudget(const std::string& keep);

    std::size_t budget_;
    std::map<std::string, File> files_;
    // The oldest version of every file, by number: the next to go.
    std::map<std::uint64_t, std::string> oldest_;
    std::uint64_t next_ = 1;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace pixmoor
