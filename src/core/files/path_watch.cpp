// Watching a path by its bytes. Every event that may concern the path sets
// the watches again from the path as it stands then, so a file replaced by
// a rename, a link given a new target or a folder made again is watched as
// what it is now: a watch on the old file alone would stay on the old file,
// which a hard link or a backup name keeps alive and never changes again.
#include "core/files/path_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#if __has_include(<sys/inotify.h>)
#include <sys/inotify.h>
#define PIXMOOR_INOTIFY 1
#endif

#include "core/files/folders.h"

namespace pixmoor::fs {

namespace {

std::string linkTarget(const std::string& link)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
        if (n < 0)
            return {};
        if (std::size_t(n) < target.size()) {
            target.resize(std::size_t(n));
            return target;
        }
        if (target.size() >= 65536)
            return {};
        target.resize(target.size() * 2);
    }
}

// The entries from `path` to the file it names: the path, then each link's
// target in turn, the last one not a link (or not there).
std::vector<std::string> entriesOnTheWay(const std::string& path)
{
    std::vector<std::string> entries;
    std::string entry = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        entries.push_back(entry);
        struct stat st {};
        if (::lstat(entry.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        const std::string target = linkTarget(entry);
        if (target.empty())
            break;
        entry = target.front() == '/' ? target : folderOfPath(entry) + "/" + target;
    }
    return entries;
}

bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t nanoseconds(const struct timespec& t)
{
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

PathState pathState(const std::string& path)
{
    PathState state;
    for (const std::string& entry : entriesOnTheWay(path)) {
        PathEntryState s;
        struct stat st {};
        if (::lstat(entry.c_str(), &st) == 0) {
            s.there = true;
            s.device = st.st_dev;
            s.inode = st.st_ino;
            s.mode = st.st_mode;
            s.size = st.st_size;
            s.modifiedNs = nanoseconds(st.st_mtim);
            s.changedNs = nanoseconds(st.st_ctim);
            if (S_ISLNK(st.st_mode))
                s.linkTarget = linkTarget(entry);
        }
        state.push_back(std::move(s));
    }
    return state;
}

#ifdef PIXMOOR_INOTIFY

namespace {

constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

PathWatch::PathWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

PathWatch::~PathWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void PathWatch::watch(const std::string& path)
{
    path_ = path;
    complete_ = fd_ >= 0;
    if (fd_ < 0)
        return;
    std::map<int, Watched> now;
    for (const std::string& entry : entriesOnTheWay(path)) {
        // The folder that holds the entry, or the nearest one above it
        // that is there, for the entry's name or the missing folder's.
        std::string folder = folderOfPath(entry);
        std::string name = nameOfPath(entry);
        while (!isFolder(folder) && folder != "/" && folder != ".") {
            name = nameOfPath(folder);
            folder = folderOfPath(folder);
        }
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
        if (wd >= 0)
            now[wd].names.insert(name);
        else
            complete_ = false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        const int wd = ::inotify_add_watch(fd_, path.c_str(), kFileEvents);
        if (wd >= 0)
            now[wd].file = true;
        else
            complete_ = false;
    }
    for (const auto& [wd, watched] : watched_)
        if (!now.count(wd))
            ::inotify_rm_watch(fd_, wd);
    watched_ = std::move(now);
}

void PathWatch::clear()
{
    path_.clear();
    complete_ = false;
    for (const auto& [wd, watched] : watched_)
        ::inotify_rm_watch(fd_, wd);
    watched_.clear();
}

bool PathWatch::takeEvents()
{
    if (fd_ < 0)
        return false;
    bool concerned = false;
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (std::size_t at = 0; at + sizeof(struct inotify_event) <= std::size_t(n);) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += sizeof(struct inotify_event) + event->len;
            if (path_.empty())
                continue;
            if (event->mask & IN_Q_OVERFLOW) {
                concerned = true;
                continue;
            }
            const auto it = watched_.find(event->wd);
            if (it == watched_.end())
                continue;
            // A folder's own events (deleted, moved, no longer watched)
            // carry no name: each may change what the path names.
            if (it->second.file || event->len == 0 || it->second.names.count(std::string(event->name)))
                concerned = true;
        }
    }
    if (concerned)
        watch(path_);
    return concerned;
}

#else

PathWatch::PathWatch() = default;
PathWatch::~PathWatch() = default;

void PathWatch::watch(const std::string& path)
{
    path_ = path;
}

void PathWatch::clear()
{
    path_.clear();
}

bool PathWatch::takeEvents()
{
    return false;
}

#endif

}  // namespace pixmoor::fs
