// The bare reads, with the system's calls and nothing between them.
#include "floors.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

std::size_t readWhole(const std::string& path, std::vector<std::uint8_t>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (got < 0 || std::size_t(got) == buffer.size())
        throw std::runtime_error("cannot read " + path + " whole");
    return std::size_t(got);
}

void bareRead(const std::string& path)
{
    static std::vector<std::uint8_t> buffer(1 << 20);
    readWhole(path, buffer);
    benchmark::DoNotOptimize(buffer.data());
}

}  // namespace bench
