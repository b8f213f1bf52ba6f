// Resident memory from /proc, and a job measured in a process of its own.
#include "memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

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
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {};
    }
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string out;
    char chunk[256];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, std::size_t(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Peak peak;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(out.c_str(), "%ld %ld", &peak.peakKiB, &peak.result) != 2)
        return {};
    return peak;
}

}  // namespace bench
