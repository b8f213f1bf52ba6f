// Loading a bitmap file from disk: one open, one size query and one read into
// a buffer, then the decoder. A page loads 90 of these on every redisplay, so
// the path stays short.
#include "core/bitmap.h"
#include "core/errors.h"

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

std::size_t readFile(const std::string& path, std::unique_ptr<std::uint8_t[]>& buffer)
{
    // O_NONBLOCK: a named pipe called *.bmp must not hang the page; it is
    // refused below as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw FileOpenError(path);
    Fd guard(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw FileOpenError(path);
    if (std::uint64_t(st.st_size) > kMaxBitmapFileBytes)
        tooLarge();
    const std::size_t size = std::size_t(st.st_size);
    buffer.reset(new std::uint8_t[size == 0 ? 1 : size]);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.get() + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw StreamReadError();
        }
        if (n == 0)
            break;  // the file shrank since fstat: decode what is there
        got += std::size_t(n);
    }
    return got;
}

#else

std::size_t readFile(const std::string& path, std::unique_ptr<std::uint8_t[]>& buffer)
{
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
    buffer.reset(new std::uint8_t[size == 0 ? 1 : size]);
    const std::size_t got = std::fread(buffer.get(), 1, size, f);
    if (got < size && std::ferror(f))
        throw StreamReadError();
    return got;
}

#endif

}  // namespace

Bitmap loadBitmapFile(const std::string& path)
{
    std::unique_ptr<std::uint8_t[]> buffer;
    const std::size_t size = readFile(path, buffer);
    return decodeBitmap({buffer.get(), size});
}

}  // namespace pixmoor
