// The benchmarks' processes of their own: this program started again for
// one job, so that what it measures (a start-up, a peak of memory) owes
// nothing to what the benchmark did before; and the figures such a process
// sends back.
#pragma once

#include <string>
#include <vector>

namespace bench {

// This program (/proc/self/exe) started again as `name` with `arguments`,
// killed after `seconds`; what it writes on its file descriptor `resultFd`
// until it ends. Throws, naming `what`, when it cannot be started, fails,
// or writes nothing.
std::string runAgain(const std::string& name, const std::vector<std::string>& arguments, int resultFd,
                     unsigned seconds, const std::string& what);

// This process's own peak resident size in KiB (VmHWM, which a process
// started afresh does not inherit); 0 where the system has none.
long peakKiB();

// The median of the values; 0 for none.
double median(std::vector<double> values);

}  // namespace bench
