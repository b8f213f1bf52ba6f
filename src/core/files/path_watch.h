// Watching what a path names, by its bytes: the file it names now, through
// any symbolic links on the way, and the folders whose entries decide which
// file that is. Editors save in many ways (written in place, a new file
// renamed over the old one, the old one kept as a backup or a hard link, a
// link swapped to a new target, the folder made again), and each of them
// changes one of these. Plain POSIX: the kernel's inotify where the system
// has it; elsewhere the caller compares pathState() from time to time.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pixmoor::fs {

// What stat tells of each entry on the way from a path to the file it
// names (each link, then the file), without reading the bytes: two equal
// states are the same files, unchanged as far as the system says.
struct PathEntryState {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::string linkTarget;  // for a symbolic link

    bool operator==(const PathEntryState&) const = default;
};
using PathState = std::vector<PathEntryState>;

PathState pathState(const std::string& path);

// The greatest number of symbolic links followed from one path, as the
// system's own limit for a lookup.
inline constexpr int kMaxLinkHops = 40;

class PathWatch {
public:
    // Opens the kernel's watch, where there is one.
    PathWatch();
    ~PathWatch();
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;

    // False where the system has no inotify (or it refused): the caller
    // then compares pathState() itself.
    bool available() const { return fd_ >= 0; }
    // Readable when events wait: for the caller's event loop.
    int descriptor() const { return fd_; }

    // Watches what `path` depends on now, in place of anything before: the
    // file it names, and each folder that holds a link on the way or the
    // file; for a folder that is not there, the nearest one above it that
    // is, for the name that would bring it back.
    void watch(const std::string& path);
    void clear();
    const std::string& path() const { return path_; }
    // False when the system refused a watch the path needs (its limit of
    // watches reached, a folder that may not be read): the caller then
    // compares pathState() as well.
    bool complete() const { return complete_; }

    // Reads every event waiting. True when one may concern the path's
    // bytes; the watches are then set again as the path stands now.
    bool takeEvents();

private:
    struct Watched {
        bool file = false;            // the file itself: any change counts
        std::set<std::string> names;  // a folder: changes to these entries
    };

    int fd_ = -1;
    bool complete_ = false;
    std::string path_;
    std::map<int, Watched> watched_;
};

}  // namespace pixmoor::fs
