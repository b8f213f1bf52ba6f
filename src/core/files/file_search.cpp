// Folder search over a wildcard with the attribute rule.
#include "core/files/file_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "core/text/letter_case.h"

namespace pixmoor {
namespace {

// Attributes of one directory entry that decide whether it is skipped.
unsigned entryAttributes(int dirFd, const dirent& entry)
{
    // The hidden bit comes from the name alone and is kept through each return below, so a folder
    // named ".x" is both hidden and a directory, and a mask must include both to list it.
    unsigned attributes = entry.d_name[0] == '.' ? faHidden : 0u;
    unsigned char type = entry.d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
        // Follow links: a link counts as what it points to.
        struct stat st {};
        // The name is resolved against the open folder, so no path has to be built; a dangling
        // link fails here and becomes a system entry.
        if (fstatat(dirFd, entry.d_name, &st, 0) != 0)
            return attributes | faSysFile;
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    if (type == DT_DIR)
        return attributes | faDirectory;
    if (type != DT_REG)
        return attributes | faSysFile;
    return attributes;
}

}  // namespace

namespace {

bool isSuffixPattern(std::string_view pattern)
{
    // A lone "*" passes too: its tail is empty, and each name ends with that.
    return !pattern.empty() && pattern[0] == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos;
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name)
{
    // The common "*.ext" form is a plain suffix test.
    if (isSuffixPattern(pattern))
        return endsWithFolded(name, pattern.substr(1));
    // Iterative matcher with one backtrack point: linear in practice and
    // never recursive, whatever the pattern.
    std::size_t p = 0, n = 0;
    // Where the latest '*' stands, and the first byte of the name not yet given to it; npos means
    // no '*' so far.
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == '?'
                       || lowerAscii(static_cast<unsigned char>(pattern[p]))
                              == lowerAscii(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // The latest '*' takes one byte more and matching resumes after it. With "a*bc" on
            // "abbc", 'c' fails at index 2, so starN goes from 1 to 2 and "bc" then fits the end.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

FileSearch::FileSearch(const std::string& pattern, unsigned attributeMask)
{
    const std::size_t slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
    wildcard_ = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    suffixOnly_ = isSuffixPattern(wildcard_);
    // Read-only and archive never exclude an entry. A mask of 0 excludes all four kinds;
    // faDirectory leaves 2 + 4 + 8 = 14.
    excluded_ = ~attributeMask & (faHidden | faSysFile | faVolumeId | faDirectory);
    dir_ = opendir(folder.c_str());
}

FileSearch::~FileSearch()
{
    if (dir_)
        closedir(static_cast<DIR*>(dir_));
}

bool FileSearch::next(std::string_view& name)
{
    if (!dir_)
        return false;
    DIR* dir = static_cast<DIR*>(dir_);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view found(entry->d_name);
        // The name is tested first because the attributes may cost a system call for each entry.
        if (suffixOnly_ ? !endsWithFolded(found, std::string_view(wildcard_).substr(1))
                        : !matchesWildcard(wildcard_, found))
            continue;
        if (entryAttributes(dirfd(dir), *entry) & excluded_)
            continue;
        // This view points into the entry readdir returned, which the next read may overwrite.
        name = found;
        return true;
    }
    return false;
}

std::vector<std::string> findFiles(const std::string& pattern, unsigned attributeMask)
{
    std::vector<std::string> names;
    FileSearch search(pattern, attributeMask);
    for (std::string_view name; search.next(name);)
        names.emplace_back(name);
    return names;
}

}  // namespace pixmoor
