// Loading bitmap files from disk. A page loads 90 of these on every
// redisplay, and the system calls are most of what that costs, so a file
// takes four: an open relative to its folder (no walk of the whole path),
// one read into a buffer kept from file to file, an fstat, and the close.
//
// What the reads hold to:
// - A read may return fewer bytes than asked for with more to come (a
//   signal, a FUSE or network file system), so its count alone never ends
//   the file. The fstat after the first read does: a regular file of as many
//   bytes as that read returned has been read whole, by one read, so as one
//   version of it. The fstat costs about what a second read at the end would,
//   and also tells the file's type and whether it is within the limit; a
//   second read returning nothing would pass a file cut short by a writer
//   that truncates before it writes, which the size does not. Only a file
//   cut to just the length of a read that came up short, between that read
//   and the fstat, still passes.
// - Anything else (a file larger than the buffer, a read cut short, a file
//   that changed) reads on until a read returns nothing, then reads the file
//   once more and compares. Bytes gathered by several reads are one version
//   of the file only when a second pass finds them again; a file that
//   changed and then kept still cannot give the same mix twice. Sizes and
//   file times cannot tell instead: many kernels keep the times to their
//   clock tick, so a rewrite of the same size in the same tick leaves both
//   as they were.
// - A file still changing after three passes is refused as a failed read
//   (StreamReadError). A pass reads no more than the buffer holds, which is
//   at least one byte more than fstat said and at most one more than the
//   limit: a pass that fills it has met a file that grew, and fails. A
//   buffer too small for a file is let go before a larger one is made, the
//   file then being read from its start: a page's load holds one file's
//   bytes at a time, never two.
// - EINTR is retried.
#include "core/images/bitmap_file_loader.h"

#include "core/images/bitmap_decoder.h"
#include "core/text/errors.h"

#include <algorithm>
#include <memory>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <cstdio>
#endif

namespace pixmoor {
namespace {

// Holds any glyph file whole; larger ones grow it to their size.
constexpr std::size_t kFirstBuffer = 64 * 1024;

// Passes over a file that keeps changing before it is refused.
constexpr int kPasses = 3;

[[noreturn]] void tooLarge()
{
    throw InvalidBitmapError("Bitmap image is not valid: the file is larger than 128 MiB");
}

#if defined(__unix__) || defined(__APPLE__)

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

ssize_t readAt(int fd, std::uint8_t* to, std::size_t count, std::size_t offset)
{
    ssize_t n;
    do
        n = ::pread(fd, to, count, off_t(offset));
    while (n < 0 && errno == EINTR);
    return n;
}

// Reads on from got until a read returns nothing or the buffer is full;
// returns how many bytes the buffer then holds.
std::size_t readOn(int fd, std::uint8_t* buffer, std::size_t capacity, std::size_t got)
{
    while (got < capacity) {
        const ssize_t n = readAt(fd, buffer + got, capacity - got, got);
        if (n < 0)
            throw StreamReadError();
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return got;
}

// Whether the file, read again from its start, holds exactly these bytes.
bool fileHolds(int fd, const std::uint8_t* bytes, std::size_t size)
{
    constexpr std::size_t kPiece = 64 * 1024;
    const auto piece = std::make_unique_for_overwrite<std::uint8_t[]>(kPiece);
    std::size_t at = 0;
    for (;;) {
        const ssize_t n = readAt(fd, piece.get(), kPiece, at);
        if (n < 0)
            throw StreamReadError();
        if (n == 0)
            return at == size;
        if (std::size_t(n) > size - at || !std::equal(piece.get(), piece.get() + n, bytes + at))
            return false;
        at += std::size_t(n);
    }
}

#endif

}  // namespace

#if defined(__unix__) || defined(__APPLE__)

BitmapFileLoader::BitmapFileLoader(std::string folder) : folder_(std::move(folder)), dirFd_(AT_FDCWD)
{
    // The folder is the text up to its last separator; what follows it
    // begins the file's own name ("/pics/a" + "1.bmp" is "a1.bmp" in /pics/).
    const std::size_t slash = folder_.rfind('/');
    if (slash == std::string::npos) {
        tail_ = folder_;
        return;
    }
#ifdef O_PATH
    const int dir = ::open(folder_.substr(0, slash + 1).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    const int dir = -1;
#endif
    if (dir >= 0) {
        dirFd_ = dir;
        tail_ = folder_.substr(slash + 1);
    } else {
        // Every name is then opened by its whole path, and fails as that does.
        tail_ = folder_;
    }
}

BitmapFileLoader::~BitmapFileLoader()
{
    if (dirFd_ != AT_FDCWD)
        ::close(dirFd_);
}

std::size_t BitmapFileLoader::read(std::string_view name)
{
    relative_.assign(tail_).append(name);
    // O_NONBLOCK: a named pipe called *.bmp must not hang the page.
    const int fd = ::openat(dirFd_, relative_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw FileOpenError(folder_ + std::string(name));
    Fd guard(fd);
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kFirstBuffer);
        capacity_ = kFirstBuffer;
    }
    // A read at a position is refused by what is not a file: a pipe
    // (ESPIPE) or a folder (EISDIR).
    const ssize_t n = readAt(fd, buffer_.get(), capacity_, 0);
    if (n < 0) {
        if (errno == ESPIPE || errno == EISDIR || errno == EINVAL)
            throw FileOpenError(folder_ + std::string(name));
        throw StreamReadError();
    }
    std::size_t got = std::size_t(n);
    for (int pass = 1;; ++pass) {
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            throw FileOpenError(folder_ + std::string(name));
        if (std::uint64_t(st.st_size) > kMaxBitmapFileBytes)
            tooLarge();
        const std::size_t size = std::size_t(st.st_size);
        if (pass == 1 && got == size)
            return got;  // the whole file, by one read
        if (size >= capacity_) {
            // A byte over the size: a pass that fills it met a file that grew.
            // The old buffer goes first and the file is read again from its
            // start, so that two buffers never hold a large file at once.
            buffer_.reset();
            capacity_ = 0;
            buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(size + 1);
            capacity_ = size + 1;
            got = 0;
        }
        got = readOn(fd, buffer_.get(), capacity_, got);
        if (got < capacity_ && fileHolds(fd, buffer_.get(), got))
            return got;
        if (pass == kPasses)
            throw StreamReadError();
        got = 0;
    }
}

#else

BitmapFileLoader::BitmapFileLoader(std::string folder) : folder_(std::move(folder)), dirFd_(-1) {}

BitmapFileLoader::~BitmapFileLoader() = default;

std::size_t BitmapFileLoader::read(std::string_view name)
{
    const std::string path = folder_ + std::string(name);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw FileOpenError(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> guard(f, &std::fclose);
    if (std::fseek(f, 0, SEEK_END) != 0)
        throw FileOpenError(path);
    const long end = std::ftell(f);
    if (end < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        throw FileOpenError(path);
    if (std::uint64_t(end) > kMaxBitmapFileBytes)
        tooLarge();
    const std::size_t size = std::size_t(end);
    if (size > capacity_) {
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        capacity_ = size;
    }
    const std::size_t got = std::fread(buffer_.get(), 1, size, f);
    if (got < size && std::ferror(f))
        throw StreamReadError();
    return got;
}

#endif

Bitmap BitmapFileLoader::load(std::string_view name)
{
    const std::size_t size = read(name);
    return decodeBitmap({buffer_.get(), size});
}

Bitmap BitmapFileLoader::load(std::string_view name, const PartChoice& choose)
{
    const std::size_t size = read(name);
    return decodeBitmapPart({buffer_.get(), size}, choose);
}

DecodedBitmap BitmapFileLoader::loadWithFacts(std::string_view name)
{
    const std::size_t size = read(name);
    return decodeBitmapWithFacts({buffer_.get(), size});
}

Bitmap loadBitmapFile(const std::string& path)
{
    return BitmapFileLoader(std::string()).load(path);
}

DecodedBitmap loadBitmapFileWithFacts(const std::string& path)
{
    return BitmapFileLoader(std::string()).loadWithFacts(path);
}

}  // namespace pixmoor
