// Loading bitmap files from disk. A page loads 90 of these on every
// redisplay, and the system calls are most of what that costs, so a file
// takes three: an open relative to its folder (no walk of the whole path),
// one read into a buffer kept from file to file, and the close. Only a file
// that fills the buffer, or an empty one, is asked its type and size.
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
    ssize_t n = readAt(fd, buffer_.get(), capacity_, 0);
    if (n < 0) {
        if (errno == ESPIPE || errno == EISDIR || errno == EINVAL)
            throw FileOpenError(folder_ + std::string(name));
        throw StreamReadError();
    }
    std::size_t got = std::size_t(n);
    if (got > 0 && got < capacity_)
        return got;  // the whole of a regular file

    // Empty, or as large as the buffer or larger: only a regular file within
    // the limit is read on.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw FileOpenError(folder_ + std::string(name));
    if (std::uint64_t(st.st_size) > kMaxBitmapFileBytes)
        tooLarge();
    if (got == 0)
        return 0;
    const std::size_t size = std::size_t(st.st_size);
    if (size >= capacity_) {
        // One byte more than the file, so that a single read tells its end.
        auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(size + 1);
        std::copy(buffer_.get(), buffer_.get() + got, larger.get());
        buffer_ = std::move(larger);
        capacity_ = size + 1;
    }
    while (got < capacity_) {
        n = readAt(fd, buffer_.get() + got, capacity_ - got, got);
        if (n < 0)
            throw StreamReadError();
        if (n == 0)
            break;  // the file ends here, whatever its size said
        got += std::size_t(n);
    }
    // A file that grew since fstat is decoded as far as the limit.
    return std::min<std::size_t>(got, kMaxBitmapFileBytes);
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

Bitmap loadBitmapFile(const std::string& path)
{
    return BitmapFileLoader(std::string()).load(path);
}

}  // namespace pixmoor
