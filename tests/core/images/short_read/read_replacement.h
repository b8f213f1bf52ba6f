// The system's pread replaced in the one test program linked with it: the
// loader's reads come here, and while a test's Reads lives they do what its
// Plan says: return a few bytes at a time, fail with EINTR first, or let the
// test change the file before a read. Otherwise they go straight through.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>

namespace short_read {

struct Plan {
    std::size_t most = std::numeric_limits<std::size_t>::max();  // bytes one read returns at most
    bool interrupt = false;  // every read fails once with EINTR before it goes through
    std::function<void(int read)> before;  // run before each read, numbered from 1
};

// Puts a plan in force for its lifetime and counts the reads made meanwhile,
// so a test also shows that the loader's reads really came here.
class Reads {
public:
    explicit Reads(Plan plan);
    ~Reads();
    Reads(const Reads&) = delete;
    Reads& operator=(const Reads&) = delete;

    int count() const;

private:
    Plan plan_;
};

}  // namespace short_read
