// The tests' temporary folder tree.
#include "support/folder_tree.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/folders.h"

// Gives a test a folder of its own on the real disk, helpers to fill it, and removal at the end.
// The working folder is noted at the start and restored before the tree is deleted, so a test may
// move about. A failed ASSERT in a helper ends only that helper, not the test that called it.
FolderTree::FolderTree() : saved_(pixmoor::fs::workingFolder())
{
    // mkdtemp writes the chosen name over the X's, so the string must be modifiable.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pixmoor-tree-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "no temporary folder");
    char resolved[PATH_MAX];
    if (!::realpath(pattern.c_str(), resolved)) {
        // Kept because rmdir may change errno.
        const int error = errno;
        ::rmdir(pattern.c_str());
        throw std::system_error(error, std::generic_category(), "no system name for " + pattern);
    }
    root = resolved;
}

FolderTree::~FolderTree()
{
    if (!saved_.empty())
        (void)::chdir(saved_.c_str());
    // Folders a test locked are opened again so that all of it goes.
    std::error_code ignored;
    ::chmod(root.c_str(), 0755);
    // The iterator enters a folder only when it advances, so the chmod in the body comes in time
    // for a locked one.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored)) {
        // is_directory follows links; without the second test the chmod could reach a folder
        // outside the tree.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            ::chmod(entry.path().c_str(), 0755);
    }
    std::filesystem::remove_all(root, ignored);
}

void FolderTree::makeFolder(const std::string& relative) const
{
    ASSERT_EQ(::mkdir(at(relative).c_str(), 0755), 0) << relative;
}

void FolderTree::makeFile(const std::string& relative, mode_t mode) const
{
    const int fd = ::open(at(relative).c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
    ASSERT_GE(fd, 0) << relative;
    ::close(fd);
    // The umask takes bits from the mode given to open: 0666 under 022 becomes 0644. This sets it
    // exactly.
    ASSERT_EQ(::chmod(at(relative).c_str(), mode), 0);
}

void FolderTree::makeLink(const std::string& target, const std::string& relative) const
{
    ASSERT_EQ(::symlink(target.c_str(), at(relative).c_str()), 0) << relative;
}

std::string FolderTree::write(const std::string& relative, std::string_view bytes) const
{
    const std::string path = at(relative);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    // ASSERT cannot be used in a function that returns a value, hence the test of fd below.
    EXPECT_GE(fd, 0) << relative;
    if (fd >= 0) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())) << relative;
        ::close(fd);
    }
    return path;
}

std::string FolderTree::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FolderTree::cwd()
{
    return pixmoor::fs::workingFolder();
}

DriveSourceScope::DriveSourceScope(pixmoor::fs::DriveSource source)
    : previous_(pixmoor::fs::setDriveSource(std::move(source)))
{
}

// Nested scopes must end in reverse order, as each puts back the source it found.
DriveSourceScope::~DriveSourceScope()
{
    pixmoor::fs::setDriveSource(std::move(previous_));
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, just as an empty folder does.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}
