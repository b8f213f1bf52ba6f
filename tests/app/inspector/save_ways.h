// The ways editors save a file, each as a table row: how the file is first
// laid out on disk (a plain file, a symbolic link, a file in a folder of
// its own, a name that is not UTF-8) and how a save puts new bytes at its
// path. Shared by the file follower's test and the inspector's, which run
// every row and then write in place, to see that following goes on.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/folder_tree.h"

namespace save_ways {

using Bytes = std::vector<std::uint8_t>;

// Written as an editor writes in place: emptied, then the bytes.
inline void put(const std::string& path, const Bytes& bytes)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())) << path;
    ::close(fd);
}

struct Way {
    const char* name;
    // Lays the file out with `first` and returns the path followed.
    std::function<std::string(const FolderTree&, const Bytes& first)> layOut;
    // Saves `bytes` at the path.
    std::function<void(const FolderTree&, const std::string& path, const Bytes& bytes)> save;
};

inline std::string plainFile(const FolderTree& tree, const Bytes& first)
{
    return tree.write("glyph.bmp", first);
}

inline void renameOver(const std::string& path, const Bytes& bytes)
{
    const std::string fresh = path + ".new";
    put(fresh, bytes);
    std::filesystem::rename(fresh, path);
}

// A link to a file beside it, as a glyph set's "current" version points
// at one of its files.
inline std::string linkedFile(const FolderTree& tree, const Bytes& first)
{
    tree.write("glyph-1.bmp", first);
    tree.makeLink("glyph-1.bmp", "glyph.bmp");
    return tree.at("glyph.bmp");
}

inline const std::vector<Way>& all()
{
    static const std::vector<Way> ways = {
        {"written in place", plainFile,
         [](const FolderTree&, const std::string& path, const Bytes& bytes) { put(path, bytes); }},
        {"renamed over", plainFile,
         [](const FolderTree&, const std::string& path, const Bytes& bytes) { renameOver(path, bytes); }},
        {"renamed over, the old file kept as a hard link", plainFile,
         [](const FolderTree&, const std::string& path, const Bytes& bytes) {
             const std::string backup = path + "~";
             std::filesystem::remove(backup);
             std::filesystem::create_hard_link(path, backup);
             renameOver(path, bytes);
         }},
        {"renamed to a backup name, then written anew", plainFile,
         [](const FolderTree&, const std::string& path, const Bytes& bytes) {
             std::filesystem::rename(path, path + ".bak");
             put(path, bytes);
         }},
        {"deleted, then written back", plainFile,
         [](const FolderTree&, const std::string& path, const Bytes& bytes) {
             std::filesystem::remove(path);
             put(path, bytes);
         }},
        {"a symbolic link swapped to a new target", linkedFile,
         [](const FolderTree& tree, const std::string& path, const Bytes& bytes) {
             int n = 2;
             while (std::filesystem::exists(tree.at("glyph-" + std::to_string(n) + ".bmp")))
                 ++n;
             const std::string target = "glyph-" + std::to_string(n) + ".bmp";
             tree.write(target, bytes);
             tree.makeLink(target, "glyph.bmp.new");
             std::filesystem::rename(tree.at("glyph.bmp.new"), path);
         }},
        {"a symbolic link's target rewritten in place", linkedFile,
         [](const FolderTree& tree, const std::string&, const Bytes& bytes) { put(tree.at("glyph-1.bmp"), bytes); }},
        {"a symbolic link's target renamed over", linkedFile,
         [](const FolderTree& tree, const std::string&, const Bytes& bytes) { renameOver(tree.at("glyph-1.bmp"), bytes); }},
        {"a symbolic link into another folder, its target renamed over",
         [](const FolderTree& tree, const Bytes& first) {
             tree.makeFolder("set");
             tree.makeFolder("set/versions");
             tree.write("set/versions/glyph.bmp", first);
             tree.makeLink("set/versions/glyph.bmp", "glyph.bmp");
             return tree.at("glyph.bmp");
         },
         [](const FolderTree& tree, const std::string&, const Bytes& bytes) {
             renameOver(tree.at("set/versions/glyph.bmp"), bytes);
         }},
        {"the folder deleted and made again with the file",
         [](const FolderTree& tree, const Bytes& first) {
             tree.makeFolder("icons");
             return tree.write("icons/glyph.bmp", first);
         },
         [](const FolderTree& tree, const std::string& path, const Bytes& bytes) {
             std::filesystem::remove_all(tree.at("icons"));
             std::filesystem::create_directory(tree.at("icons"));
             put(path, bytes);
         }},
        {"a name that is not UTF-8, written in place",
         [](const FolderTree& tree, const Bytes& first) { return tree.write("gl\xFF\xFEph.bmp", first); },
         [](const FolderTree&, const std::string& path, const Bytes& bytes) { put(path, bytes); }},
        {"a name that is not UTF-8, renamed over",
         [](const FolderTree& tree, const Bytes& first) { return tree.write("gl\xFF\xFEph.bmp", first); },
         [](const FolderTree&, const std::string& path, const Bytes& bytes) { renameOver(path, bytes); }},
    };
    return ways;
}

}  // namespace save_ways
