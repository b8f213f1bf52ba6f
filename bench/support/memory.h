// Resident memory as the system counts it, for the benchmarks that report
// what a job holds and the most it held on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// A field of this process's /proc/self/status in KiB ("VmRSS", "VmHWM"), or
// -1 where the system has none.
long statusKiB(const char* field);

// A job's peak resident memory over what was resident when it began, in
// KiB, and the figure the job returns (what it still holds, say); -1 each
// where the system cannot tell.
struct Peak {
    long peakKiB = -1;
    long result = -1;
};

// Runs job with the peak reset first.
Peak peakOf(const std::function<long()>& job);

// Runs this program again with arguments, a fresh process in which nothing
// this one holds, or its allocator keeps, can count, and reads the Peak it
// prints (printPeak) on its standard output; a Peak of -1s when it cannot
// be started, fails, takes over two minutes or prints none.
Peak peakInNewProcess(const std::vector<std::string>& arguments);
void printPeak(const Peak& peak);

}  // namespace bench
