// Resident memory from /proc, and a job measured in a process of its own.
#include "memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

#include "processes.h"

namespace bench {

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string name = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0)
            return std::atol(line.c_str() + name.size());
    return -1;
}

Peak peakOf(const std::function<long()>& job)
{
    // "5" resets the peak to what is resident now.
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5" << std::flush;
    const long before = statusKiB("VmRSS");
    if (!reset || before < 0)
        return {};
    Peak peak;
    peak.result = job();
    peak.peakKiB = statusKiB("VmHWM") - before;
    return peak;
}

void printPeak(const Peak& peak)
{
    std::printf("%ld %ld\n", peak.peakKiB, peak.result);
}

Peak peakInNewProcess(const std::vector<std::string>& arguments)
{
    // A job of large files takes a second or so; on a loaded machine, many.
    constexpr unsigned kSeconds = 120;
    Peak peak;
    try {
        const std::string out = runAgain("/proc/self/exe", arguments, STDOUT_FILENO, kSeconds, "a job's peak");
        if (std::sscanf(out.c_str(), "%ld %ld", &peak.peakKiB, &peak.result) != 2)
            return {};
    } catch (const std::exception&) {
        return {};
    }
    return peak;
}

}  // namespace bench
