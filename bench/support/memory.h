// Resident memory as the system counts it, for the benchmarks that report
// what a job holds and the most it held on the way.
#pragma once

#include <functional>

namespace bench {

// A field of this process's /proc/self/status in KiB ("VmRSS", "VmHWM"), or
// -1 where the system has none.
long statusKiB(const char* field);

// What job adds to the resident memory of a process of its own, a child of
// this one: its peak over what was resident when it began, in KiB, and the
// figure job returns (what it still holds, say, in bytes). The child starts
// with the peak reset, so nothing this process holds or once held counts.
// Both -1 where the system cannot tell.
struct Peak {
    long peakKiB = -1;
    long result = -1;
};
Peak peakOfChild(const std::function<long()>& job);

}  // namespace bench
