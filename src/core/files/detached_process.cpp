// A double fork: the intermediate child starts the program and leaves at
// once, so the program is never this process's child and never a zombie of
// it, and only the intermediate child is waited for. The program starts as
// a desktop launcher would start it, not as this process is set up: every
// signal back at its default (an ignored one would stay ignored through
// exec, as SIGXFSZ, which this program ignores for its own writes) and none
// blocked.
#include "core/files/detached_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace pixmoor {

namespace {

// The spawn attributes, made before the fork and destroyed after it.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ok_ = posix_spawnattr_init(&attributes_) == 0;
        if (!ok_)
            return;
        sigset_t every;
        sigfillset(&every);
        sigdelset(&every, SIGKILL);
        sigdelset(&every, SIGSTOP);
        sigset_t none;
        sigemptyset(&none);
        ok_ = posix_spawnattr_setsigdefault(&attributes_, &every) == 0 &&
              posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
              posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    bool ok() const { return ok_; }
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

}  // namespace

bool startDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.front().empty())
        return false;
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in the child of a threaded process are made.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const SpawnAttributes attributes;
    if (!attributes.ok())
        return false;

    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setsid();
        pid_t program = 0;
        const int rc = posix_spawnp(&program, argv[0], nullptr, attributes.get(), argv.data(), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pixmoor
