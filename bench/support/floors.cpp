// The bare reads, with the system's calls and nothing between them.
#include "floors.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace bench {

std::size_t readWhole(const std::string& path, std::vector<std::uint8_t>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    std::size_t got = 0;
    ssize_t n;
    // An interrupted read is retried, a read of zero bytes ends the loop, and so does a full
    // buffer.
    do {
        n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n > 0)
            got += std::size_t(n);
    } while ((n > 0 && got < buffer.size()) || (n < 0 && errno == EINTR));
    ::close(fd);
    // A full buffer counts as failure because the end was never seen: a file must be at least one
    // byte smaller than buffer.
    if (n < 0 || got == buffer.size())
        throw std::runtime_error("cannot read " + path + " whole");
    return got;
}

void bareRead(const std::string& path)
{
    // Allocated once, so later calls pay for no allocation; the largest file that fits is
    // 1,048,575 bytes.
    static std::vector<std::uint8_t> buffer(1 << 20);
    readWhole(path, buffer);
    benchmark::DoNotOptimize(buffer.data());
}

}  // namespace bench
