// Starting a program detached: it starts as a desktop launcher starts one,
// whatever this process has done to its own signals.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/files/detached_process.h"
#include "support/folder_tree.h"

namespace {

// What the file holds once it is there; nothing when it has not come after
// a long while.
std::optional<std::string> textOnceThere(const std::string& path)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ignores and blocks signals as a program may for itself, for one test.
class SignalScope {
public:
    SignalScope()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (int signal : {SIGXFSZ, SIGPIPE, SIGHUP})
            sigaction(signal, &ignore, &saved_[signal]);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        sigaddset(&blocked, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &blocked, &savedMask_);
    }
    ~SignalScope()
    {
        for (const auto& [signal, action] : saved_)
            sigaction(signal, &action, nullptr);
        pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    }

private:
    std::map<int, struct sigaction> saved_;
    sigset_t savedMask_{};
};

TEST(DetachedProcess, TheProgramHasEverySignalAtItsDefaultAndNoneBlocked)
{
    FolderTree tree;
    const SignalScope changed;
    // The shell reads its own status with built-ins only, so what it
    // reports is what it was started with.
    const std::string script =
        "while read -r name value; do case $name in SigIgn:|SigBlk:) echo \"$name $value\";; esac; "
        "done < /proc/$$/status > \"$1.part\" && mv \"$1.part\" \"$1\"";
    ASSERT_TRUE(pixmoor::startDetached({"/bin/sh", "-c", script, "sh", tree.at("status")}));
    const auto status = textOnceThere(tree.at("status"));
    ASSERT_TRUE(status) << "the program wrote nothing";
    std::istringstream lines(*status);
    std::map<std::string, unsigned long long> masks;
    std::string name;
    std::string hex;
    while (lines >> name >> hex)
        masks[name] = std::stoull(hex, nullptr, 16);
    ASSERT_EQ(masks.size(), 2u) << *status;
    EXPECT_EQ(masks["SigBlk:"], 0u) << *status;
    // Bit n - 1 is signal n. Beyond the standard signals are the C
    // library's own two, which its spawn leaves ignored for the program's C
    // library to take up; every other one is at its default.
    const unsigned long long standard = (1ull << 31) - 1;
    const unsigned long long realTime = ~0ull << (SIGRTMIN - 1);
    EXPECT_EQ(masks["SigIgn:"] & (standard | realTime), 0u) << *status;

    // This process keeps what it set for itself.
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

TEST(DetachedProcess, AProgramThatIsNotThereIsNotStarted)
{
    EXPECT_FALSE(pixmoor::startDetached({"/nonexistent/program"}));
    EXPECT_FALSE(pixmoor::startDetached({"pixmoor-no-such-program-anywhere"}));
    EXPECT_FALSE(pixmoor::startDetached({}));
    EXPECT_FALSE(pixmoor::startDetached({""}));
}

}  // namespace
