// The bare reads, with the system's calls and nothing between them, and the
// folder read and decoded.
#include "floors.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "core/images/bitmap_file_loader.h"
#include "core/text/errors.h"

namespace bench {

std::size_t readWhole(const std::string& path, std::vector<std::uint8_t>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    std::size_t got = 0;
    ssize_t n;
    // A short read is followed by another at offset got, and an interrupted one is repeated with
    // got unmoved; the loop ends when read returns nothing, fails for another reason or has filled
    // the buffer.
    do {
        n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n > 0)
            got += std::size_t(n);
    } while ((n > 0 && got < buffer.size()) || (n < 0 && errno == EINTR));
    ::close(fd);
    // A full buffer throws because no read has shown the end: with bareRead's 1048576 bytes, a
    // file of 1048575 passes and one of 1048576 does not.
    if (n < 0 || got == buffer.size())
        throw std::runtime_error("cannot read " + path + " whole");
    return got;
}

void bareRead(const std::string& path)
{
    // Allocated and zeroed by the first call only, so later calls measure the reading; they share
    // it, so calls must not overlap.
    static std::vector<std::uint8_t> buffer(1 << 20);
    readWhole(path, buffer);
    benchmark::DoNotOptimize(buffer.data());
}

std::size_t readAndDecode(const std::string& folder, const pixmoor::Catalogue& catalogue)
{
    pixmoor::BitmapFileLoader loader(folder);
    std::size_t pixels = 0;
    for (std::size_t k = 0; k < catalogue.size(); ++k) {
        try {
            pixels += loader.load(catalogue.diskName(k)).pixels.size();
        } catch (const pixmoor::Error&) {
        }
    }
    return pixels;
}

}  // namespace bench
