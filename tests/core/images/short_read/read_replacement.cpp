// pread and pread64 defined here take the place of the C library's for the
// whole program (glibc has both, the same call on 64 bits; which one the
// loader names depends on how it is built). A read goes to the kernel by its
// system call, so nothing else in the process stands between.
#include "read_replacement.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace short_read {
namespace {

struct InForce {
    const Plan* plan = nullptr;
    int reads = 0;
    bool interrupted = false;  // the last read failed with EINTR
};

InForce state;

ssize_t planned(int fd, void* to, std::size_t count, off_t offset)
{
    if (!state.plan)
        return ::syscall(SYS_pread64, fd, to, count, offset);
    const Plan& plan = *state.plan;
    ++state.reads;
    if (plan.before)
        plan.before(state.reads);
    if (plan.interrupt && !std::exchange(state.interrupted, true)) {
        errno = EINTR;
        return -1;
    }
    state.interrupted = false;
    return ::syscall(SYS_pread64, fd, to, std::min(count, plan.most), offset);
}

}  // namespace

Reads::Reads(Plan plan) : plan_(std::move(plan))
{
    state = {&plan_, 0, false};
}

Reads::~Reads()
{
    state = {};
}

int Reads::count() const
{
    return state.reads;
}

}  // namespace short_read

extern "C" ssize_t pread(int fd, void* to, size_t count, off_t offset)
{
    return short_read::planned(fd, to, count, offset);
}

extern "C" ssize_t pread64(int fd, void* to, size_t count, off64_t offset)
{
    return short_read::planned(fd, to, count, offset);
}
