// A temporary folder tree made in a test, named as the system names it (no
// links on the way), with the working folder put back and the tree removed
// afterwards: the file-system functions and controls move the working folder.
// And the list of mounted file systems set for one test, since folders of such
// a tree stand for mount points. Plain POSIX, so tests without a display use
// them too.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/files/drives.h"
#include "core/files/folders.h"

class FolderTree {
public:
    // Without its folder no test runs: one run as root would work under "/".
    FolderTree() : saved_(pixmoor::fs::workingFolder())
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/pixmoor-tree-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "no temporary folder");
        char resolved[PATH_MAX];
        if (!::realpath(pattern.c_str(), resolved)) {
            const int error = errno;
            ::rmdir(pattern.c_str());
            throw std::system_error(error, std::generic_category(), "no system name for " + pattern);
        }
        root = resolved;
    }

    ~FolderTree()
    {
        if (!saved_.empty())
            (void)::chdir(saved_.c_str());
        // Folders a test locked are opened again so that all of it goes.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored)) {
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                ::chmod(entry.path().c_str(), 0755);
        }
        std::filesystem::remove_all(root, ignored);
    }

    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    std::string at(const std::string& relative) const { return root + "/" + relative; }

    void makeFolder(const std::string& relative) const
    {
        ASSERT_EQ(::mkdir(at(relative).c_str(), 0755), 0) << relative;
    }

    void makeFile(const std::string& relative, mode_t mode = 0644) const
    {
        const int fd = ::open(at(relative).c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        ASSERT_GE(fd, 0) << relative;
        ::close(fd);
        ASSERT_EQ(::chmod(at(relative).c_str(), mode), 0);
    }

    void makeLink(const std::string& target, const std::string& relative) const
    {
        ASSERT_EQ(::symlink(target.c_str(), at(relative).c_str()), 0) << relative;
    }

    static std::string cwd() { return pixmoor::fs::workingFolder(); }

    std::string root;

private:
    std::string saved_;
};

// Sets the source of the mounted file systems for one test and puts the
// system's back afterwards.
class DriveSourceScope {
public:
    explicit DriveSourceScope(pixmoor::fs::DriveSource source)
        : previous_(pixmoor::fs::setDriveSource(std::move(source)))
    {
    }
    ~DriveSourceScope() { pixmoor::fs::setDriveSource(std::move(previous_)); }

    DriveSourceScope(const DriveSourceScope&) = delete;
    DriveSourceScope& operator=(const DriveSourceScope&) = delete;

private:
    pixmoor::fs::DriveSource previous_;
};
