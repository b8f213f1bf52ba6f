// Resident memory from /proc, and a job measured in a child process.
#include "memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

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

Peak peakOfChild(const std::function<long()>& job)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        long figures[2] = {-1, -1};
        // "5" resets the peak to what is resident now.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5" << std::flush;
        const long before = statusKiB("VmRSS");
        if (reset && before >= 0) {
            figures[1] = job();
            figures[0] = statusKiB("VmHWM") - before;
        }
        const ssize_t ignored = ::write(pipeEnds[1], figures, sizeof figures);
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    long figures[2] = {-1, -1};
    const bool read = ::read(pipeEnds[0], figures, sizeof figures) == ssize_t(sizeof figures);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read)
        return {};
    return {figures[0], figures[1]};
}

}  // namespace bench
