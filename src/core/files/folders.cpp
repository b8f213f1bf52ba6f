// The file system in byte strings, on POSIX calls.
//
// Rules for what the system hands back, stated once: a name is taken as the
// bytes it is, whatever the locale; a path the system cannot name (removed,
// too long for any buffer we grow to) gives empty rather than a guess; a
// mount table or label folder that cannot be read gives nothing, never an
// error, since the root is always there to go to.
#include "core/files/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

#include "core/files/file_search.h"
#include "core/text/errors.h"
#include "core/text/letter_case.h"

namespace pixmoor::fs {

namespace {

// Paths are grown for step by step, with a ceiling, rather than trusting any
// one constant for the longest path.
constexpr std::size_t kFirstPathBuffer = 4096;
constexpr std::size_t kLongestPath = std::size_t(1) << 20;

}  // namespace

std::string executablePath()
{
    std::vector<char> buffer(kFirstPathBuffer);
    while (buffer.size() <= kLongestPath) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // A full buffer may hold a cut name: try again with more room.
        if (std::size_t(length) < buffer.size())
            return std::string(buffer.data(), std::size_t(length));
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::string workingFolder()
{
    std::vector<char> buffer(kFirstPathBuffer);
    while (buffer.size() <= kLongestPath) {
        if (::getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

namespace {

[[noreturn]] void throwFolderError(int code)
{
    if (code == ENOENT)
        throw InOutError("File not found", code);
    throw InOutError(std::system_category().message(code), code);
}

}  // namespace

std::string enterFolder(const std::string& from, const std::string& text)
{
    // The system would stop reading at a zero byte and enter some other
    // folder; no folder has such a name.
    if (text.find('\0') != std::string::npos)
        throwFolderError(ENOENT);
    std::string target = text;
    if (target.empty() || target.front() != '/') {
        // Leading ".." steps are taken on the name of the folder shown, which
        // holds no links, so the parent is reached even after the folder
        // itself has been removed.
        std::string base = from;
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('/');
            const std::string_view step = rest.substr(0, end);
            if (step == "..") {
                const std::size_t slash = base.rfind('/');
                base = slash == 0 || slash == std::string::npos ? std::string(1, '/') : base.substr(0, slash);
            } else if (!step.empty() && step != ".") {
                break;
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        target = joinPath(base, std::string(rest));
    }
    if (::chdir(target.c_str()) != 0)
        throwFolderError(errno);
    std::string now = workingFolder();
    if (now.empty()) {
        // Entered, but the system cannot name it: go back rather than show
        // a folder under a name that is not its own.
        const int code = errno ? errno : ENOENT;
        if (!from.empty())
            (void)::chdir(from.c_str());
        throwFolderError(code);
    }
    return now;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

int makeFolders(const std::string& folder, unsigned mode)
{
    for (std::size_t at = 0; at <= folder.size();) {
        std::size_t end = folder.find('/', at);
        if (end == std::string::npos)
            end = folder.size();
        const std::string path = folder.substr(0, end);
        at = end + 1;
        if (!path.empty() && ::mkdir(path.c_str(), mode_t(mode)) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) != 0)
        return errno;
    return S_ISDIR(facts.st_mode) ? 0 : ENOTDIR;
}

std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    return joinPath(workingFolder(), path);
}

std::string folderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::vector<std::string> sortedDifference(std::vector<std::string> all, std::vector<std::string> some)
{
    std::sort(all.begin(), all.end());
    std::sort(some.begin(), some.end());
    std::vector<std::string> rest;
    std::set_difference(all.begin(), all.end(), some.begin(), some.end(), std::back_inserter(rest));
    return rest;
}

}  // namespace

bool lessAlphabetical(const std::string& a, const std::string& b)
{
    if (const int order = compareFolded(a, b))
        return order < 0;
    return a < b;  // std::string compares bytes as unsigned values
}

std::vector<std::string> subfolders(const std::string& folder)
{
    // The search's attribute rule decides what is hidden, a folder or a
    // system entry; the folders are what the directory mask adds to the files.
    const std::string pattern = joinPath(folder, "*");
    std::vector<std::string> names =
        sortedDifference(findFiles(pattern, faDirectory), findFiles(pattern, 0));
    std::sort(names.begin(), names.end(), lessAlphabetical);
    return names;
}

std::vector<std::string> ordinaryFiles(const std::string& folder)
{
    std::vector<std::string> names = findFiles(joinPath(folder, "*"), 0);
    std::sort(names.begin(), names.end(), lessAlphabetical);
    return names;
}

bool isProgramFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

bool matchesFileMask(std::string_view masks, std::string_view name)
{
    bool anyMask = false;
    while (true) {
        const std::size_t end = masks.find(';');
        std::string_view mask = masks.substr(0, end);
        while (!mask.empty() && mask.front() == ' ')
            mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == ' ')
            mask.remove_suffix(1);
        if (!mask.empty()) {
            anyMask = true;
            if (matchesWildcard(mask, name))
                return true;
            if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*"
                && matchesWildcard(mask.substr(0, mask.size() - 2), name))
                return true;
        }
        if (end == std::string_view::npos)
            break;
        masks.remove_prefix(end + 1);
    }
    return !anyMask;
}

}  // namespace pixmoor::fs
