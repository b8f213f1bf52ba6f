// Replacing a small file's content on disk so that a failure leaves it as it
// was: a new file beside it renamed over it where its folder allows, else a
// rewrite in place; and the bounded read that comes before.
#include "core/settings/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "core/settings/write_access.h"

namespace pixmoor {
namespace {

// Whether a new file put in folder by a rename may take the place of file:
// the folder may be written, and the new file can belong to file's owner,
// which only root can give a file to another user. That also keeps a sticky
// folder's rule (such as /tmp's) that only a file's owner replaces it.
bool mayReplaceIn(const std::string& folder, const struct stat* file)
{
    if (folderWriteRefusal(folder) != 0)
        return false;
    const uid_t me = ::geteuid();
    return !file || me == 0 || me == file->st_uid;
}

// Writes bytes at offset `at`; how many of them went in, all unless a write
// failed.
std::size_t writeAt(int fd, std::string_view bytes, std::size_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

enum class Replacement { Done, Failed, OwnerNotKept };

// Writes bytes to a new file beside target and renames it over target, so a
// failure at any point leaves target as it was. old is target's stat when it
// exists: the new file takes its mode, and its owner and group, or it is not
// put in its place at all (OwnerNotKept): an owner may give a file only to a
// group of its own.
Replacement replaceFile(const std::string& target, const std::string& folder, std::string_view bytes,
                        const struct stat* old)
{
    static std::atomic<unsigned> serial{0};
    const std::size_t slash = target.rfind('/');
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 64);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        // A new file gets the usual 0666 less the umask; a replacement starts
        // private and takes the old mode below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, old ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return Replacement::Failed;
    }
    if (fd < 0)
        return Replacement::Failed;
    bool ok = true;
    if (old) {
        // The new file's group is the writer's, or a setgid folder's.
        struct stat made {};
        if (::fstat(fd, &made) != 0
            || ((made.st_uid != old->st_uid || made.st_gid != old->st_gid)
                && ::fchown(fd, old->st_uid, old->st_gid) != 0)) {
            ::close(fd);
            ::unlink(temp.c_str());
            return Replacement::OwnerNotKept;
        }
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    }
    ok = ok && writeAt(fd, bytes, 0) == bytes.size() && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return Replacement::Failed;
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);  // the rename itself; the write has succeeded either way
        ::close(dirFd);
    }
    return Replacement::Done;
}

// Rewrites target in place, where no new file can take its place. Room for
// a longer content is taken first, so that a full disk refuses the write
// before a byte changes. Only the bytes from the first that differs are
// written; a failure after that (an I/O error, a quota, a file-size limit)
// puts back what was overwritten and the old length.
bool rewriteInPlace(const std::string& target, std::string_view bytes, const struct stat& old,
                    std::string_view oldBytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    // Still the file that was read, not something put in its place since,
    // and of the length read: the old bytes are what a failure puts back.
    struct stat now {};
    bool ok = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == old.st_dev && now.st_ino == old.st_ino
              && now.st_size == static_cast<off_t>(oldBytes.size());
    const auto size = static_cast<off_t>(bytes.size());
#ifdef __linux__
    if (ok && size > now.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;  // a file system without it is written all the same
#endif
    if (ok) {
        const std::size_t from = static_cast<std::size_t>(
            std::mismatch(bytes.begin(), bytes.end(), oldBytes.begin(), oldBytes.end()).first - bytes.begin());
        const std::string_view change = bytes.substr(from);
        ok = writeAt(fd, change, from) == change.size() && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
        if (!ok) {
            // Back as it was: the old bytes from the first that changed (the
            // ones a write reached come first), and the old length.
            writeAt(fd, oldBytes.substr(from), from);
            (void)!::ftruncate(fd, static_cast<off_t>(oldBytes.size()));
            ::fsync(fd);
        }
    }
    // Once flushed, the content stays whatever closing says.
    ::close(fd);
    return ok;
}

}  // namespace

FileRead readSmallFile(const std::string& path, std::size_t maxBytes, std::string& content, struct stat& st)
{
    // O_NONBLOCK keeps a FIFO put in the file's place from hanging the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return (errno == ENOENT) ? FileRead::Absent : FileRead::Refused;
    FileRead result = FileRead::Refused;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= maxBytes) {
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t have = 0;
        result = FileRead::Ok;
        for (;;) {
            // One byte of room beyond the limit tells a file that grew past it.
            if (have == content.size()) {
                if (have > maxBytes) {
                    result = FileRead::Refused;
                    break;
                }
                content.resize(std::min(have + 4096, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, content.data() + have, content.size() - have);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = FileRead::Refused;
                break;
            }
            if (n == 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        content.resize(have);
    }
    ::close(fd);
    if (result != FileRead::Ok)
        content.clear();
    return result;
}

std::optional<std::string> writeTarget(const std::string& file)
{
    // Renaming over a symbolic link would replace the link; write its target.
    struct stat linkStat {};
    if (::lstat(file.c_str(), &linkStat) != 0 || !S_ISLNK(linkStat.st_mode))
        return file;
    char* resolved = ::realpath(file.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool replaceFileContent(const std::string& target, std::string_view bytes, const struct stat* old,
                        std::string_view oldBytes)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    if (mayReplaceIn(folder, old)) {
        const Replacement replaced = replaceFile(target, folder, bytes, old);
        if (replaced != Replacement::OwnerNotKept)
            return replaced == Replacement::Done;
    }
    // The file may be written (or the write would not have been tried).
    return old && rewriteInPlace(target, bytes, *old, oldBytes);
}

}  // namespace pixmoor
