// Starting this program again for one job, and reading what it sends back.
#include "processes.h"
#include "memory.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {

std::string runAgain(const std::string& name, const std::vector<std::string>& arguments, int resultFd,
                     unsigned seconds, const std::string& what)
{
    int fds[2];
    // Both ends close at exec; the copy dup2 makes does not carry the flag, so the new program
    // writes through resultFd.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<const char*> argv{name.c_str()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // Text still buffered here comes out ahead of anything the child prints on a shared stream.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    // The alarm outlives execv, so SIGALRM ends a program that runs too long unless it handles the
    // signal.
    if (pid == 0) {
        ::alarm(seconds);
        if (::dup2(fds[1], resultFd) < 0)
            ::_exit(127);
        ::execv("/proc/self/exe", const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string received;
    char buffer[4096];
    // Reads to end of file, which can come only because the parent closed its own writing end
    // above; an interrupted read is tried again. Waiting for the child first could hang once its
    // output filled the pipe.
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    // A failed dup2 or execv arrives here as status 127. Output from a child that then failed is
    // dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.empty())
        throw std::runtime_error(what + ": " +
                                 (WIFSIGNALED(status) ? "child killed by signal " + std::to_string(WTERMSIG(status))
                                                      : std::string("child failed")));
    return received;
}

long peakKiB()
{
    // statusKiB gives -1 for a missing field, which becomes 0 here.
    return std::max(statusKiB("VmHWM"), 0L);
}

double median(std::vector<double> values)
{
    // Sorts its own copy. Of 4, 1, 3, 2 the middle pair 2 and 3 gives 2.5; of 5, 1, 3 the middle
    // value is 3.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
