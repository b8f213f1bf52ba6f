// The folder search the catalogue is built from: the entries of one folder
// whose names match a wildcard, filtered by an attribute mask in the way a
// Windows file search filters them, with POSIX notions of the attributes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pixmoor {

inline constexpr unsigned faReadOnly = 1;
inline constexpr unsigned faHidden = 2;
inline constexpr unsigned faSysFile = 4;
inline constexpr unsigned faVolumeId = 8;
inline constexpr unsigned faDirectory = 16;
inline constexpr unsigned faArchive = 32;

// True when name matches pattern, where '*' stands for any run of bytes and
// '?' for any one byte; the letters A-Z and a-z match either case.
bool matchesWildcard(std::string_view pattern, std::string_view name);

// One search of a folder, as FindFirstFile and FindNextFile make it: the
// names (as on disk, without folder) that findFiles below lists, one at a
// time and without a copy of each, for callers that keep them their own way.
class FileSearch {
public:
    FileSearch(const std::string& pattern, unsigned attributeMask);
    ~FileSearch();
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    // The next name, valid until the following call; false after the last
    // one, or at once for a folder that cannot be read.
    bool next(std::string_view& name);

private:
    void* dir_;  // DIR*, kept out of this header
    std::string wildcard_;
    // The whole wildcard when it is "*" and a literal tail (as "*.bmp"): a
    // suffix test then, decided once for the search instead of per name.
    bool suffixOnly_;
    unsigned excluded_;
};

// Names (as on disk, without folder) of the entries of the pattern's folder
// whose names match the wildcard that follows its last '/'. The folder part
// is taken as written, up to and including that '/'; without one the search
// runs in the working folder. Entries are yielded in the folder's own order.
// An entry is skipped when it has any of hidden, system, volume or directory
// that attributeMask does not include: a name starting with '.' is hidden, a
// directory is a directory, and anything that is neither a regular file nor a
// directory (socket, pipe, device, dangling link) is a system entry. Symbolic
// links count as what they point to. A folder that cannot be read yields
// nothing.
std::vector<std::string> findFiles(const std::string& pattern, unsigned attributeMask);

}  // namespace pixmoor
