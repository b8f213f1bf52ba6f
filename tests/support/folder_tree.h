// A temporary folder tree made in a test, named as the system names it (no
// links on the way), with the working folder put back and the tree removed
// afterwards: the file-system functions and controls move the working folder.
// It is the one temporary folder of the tests. And the list of mounted file
// systems set for one test, since folders of such a tree stand for mount
// points. Plain POSIX, so tests without a display use them too.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/drives.h"

class FolderTree {
public:
    // Throws when the folder cannot be made, which stops the test before it
    // runs: one run as root would work under "/".
    FolderTree();
    ~FolderTree();

    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    std::string at(const std::string& relative) const { return root + "/" + relative; }
    // The tree's folder with a separator at the end, as CurrentDir and the
    // catalogue name folders.
    std::string dir() const { return root + "/"; }

    void makeFolder(const std::string& relative) const;
    // An empty file.
    void makeFile(const std::string& relative, mode_t mode = 0644) const;
    void makeLink(const std::string& target, const std::string& relative) const;
    // A file holding bytes, made or emptied first; its full path.
    std::string write(const std::string& relative, std::string_view bytes) const;
    std::string write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;

    static std::string cwd();

    std::string root;

private:
    std::string saved_;
};

// The names in a folder (not "." and ".."), sorted by bytes; none when it
// cannot be read.
std::vector<std::string> namesIn(const std::string& folder);

// Sets the source of the mounted file systems for one test and puts the
// system's back afterwards.
class DriveSourceScope {
public:
    explicit DriveSourceScope(pixmoor::fs::DriveSource source);
    ~DriveSourceScope();

    DriveSourceScope(const DriveSourceScope&) = delete;
    DriveSourceScope& operator=(const DriveSourceScope&) = delete;

private:
    pixmoor::fs::DriveSource previous_;
};
