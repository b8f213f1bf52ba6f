// A step of a test run as an ordinary user. Root reads, writes and enters
// anything, so what the system refuses a user shows only in a process that
// has given root up entirely: its extra groups, its group and its user. Such
// a process cannot come back, so the step runs in a child that sends its
// answer back through a pipe. Plain POSIX, so tests without a display use it
// too.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <exception>
#include <string>

// The user and group "nobody" and "nogroup": they own nothing of the tests'.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;
// A second ordinary user and group, without an account, for what another
// user owns.
inline constexpr uid_t kOtherUser = 65533;
inline constexpr gid_t kOtherGroup = 65533;

struct OrdinaryUserAnswer {
    bool answered = false;  // the step ran as an ordinary user to its end
    std::string text;       // what it answered, or why it did not
};

// Runs step(), which returns a std::string, in a child process that, when
// the tests run as root, has first given up root for user and group; run by
// anyone else, the child stays who it is. Whatever the step changes in the
// process (the working folder, the environment, globals, its limits) stays
// in the child.
template <class Step>
OrdinaryUserAnswer asOrdinaryUser(Step step, uid_t user = kOrdinaryUser, gid_t group = kOrdinaryGroup)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            ::_exit(2);
        std::string text;
        int code = 0;
        try {
            text = step();
        } catch (const std::exception& e) {
            text = std::string("the step threw: ") + e.what();
            code = 3;
        } catch (...) {
            text = "the step threw";
            code = 3;
        }
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(ends[1], text.data() + sent, text.size() - sent);
            if (n <= 0)
                ::_exit(4);
            sent += std::size_t(n);
        }
        ::_exit(code);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return {false, "no child"};
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return {false, "the child ended abnormally: " + text};
    switch (WEXITSTATUS(status)) {
    case 0:
        return {true, text};
    case 2:
        return {false, "could not give up root"};
    default:
        return {false, "the child failed: " + text};
    }
}
