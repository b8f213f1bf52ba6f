// The profile file reader and writer: a line scanner over the file's bytes
// shared by both, and the POSIX side that reads a file within a size limit
// and replaces it whole through a temporary file.
#include "core/profile_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pixmoor {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isQuote(char c) { return c == '"' || c == '\''; }

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// What a char* argument of the Windows functions would carry.
std::string_view asCText(std::string_view s)
{
    s = s.substr(0, s.find('\0'));
    return s.substr(0, kProfileTextMax);
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

struct Line {
    std::size_t begin;  // first byte
    std::size_t end;    // end of the text, before the line end
    std::size_t next;   // first byte of the next line
    bool hasEnd;        // ends in LF or CRLF, not at the end of the file
};

Line lineAt(std::string_view content, std::size_t pos)
{
    const std::size_t lf = content.find('\n', pos);
    if (lf == std::string_view::npos)
        return {pos, content.size(), content.size(), false};
    // A lone CR is text; only CR LF is a line end.
    const std::size_t end = (lf > pos && content[lf - 1] == '\r') ? lf - 1 : lf;
    return {pos, end, lf + 1, true};
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::size_t valueBegin = 0;  // trimmed value, quotes included, relative to the line
    std::size_t valueEnd = 0;
};

ParsedLine parseLine(std::string_view text)
{
    ParsedLine parsed;
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    if (first == text.size())
        return parsed;
    if (text[first] == '[') {
        std::string_view name = text.substr(first + 1);
        name = name.substr(0, name.find(']'));
        parsed.kind = LineKind::Section;
        parsed.name = trimBlanks(name);
        return parsed;
    }
    if (text[first] == ';' || text[first] == '#')
        return parsed;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trimBlanks(text.substr(0, eq));
    const std::string_view value = trimBlanks(text.substr(eq + 1));
    // An all-blank value is an empty span right after the '=', where a new
    // value goes.
    parsed.valueBegin = value.empty() ? eq + 1 : static_cast<std::size_t>(value.data() - text.data());
    parsed.valueEnd = parsed.valueBegin + value.size();
    return parsed;
}

struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0;  // absolute span of the key's trimmed value
    std::size_t valueEnd = 0;
    std::size_t insertAt = 0;    // after the section's last key line, or its header
    bool insertNeedsLineEnd = false;
};

// section and key are already trimmed.
Location locate(std::string_view content, std::string_view section, std::string_view key)
{
    Location loc;
    std::size_t pos = content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    bool inSection = false;
    while (pos < content.size()) {
        const Line line = lineAt(content, pos);
        const ParsedLine parsed = parseLine(content.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Section) {
            if (inSection)
                break;  // later sections of the same name are never searched
            if (sameName(parsed.name, section)) {
                inSection = true;
                loc.sectionFound = true;
                loc.insertAt = line.next;
                loc.insertNeedsLineEnd = !line.hasEnd;
            }
        } else if (inSection && parsed.kind == LineKind::Key) {
            if (sameName(parsed.name, key)) {
                loc.keyFound = true;
                loc.valueBegin = line.begin + parsed.valueBegin;
                loc.valueEnd = line.begin + parsed.valueEnd;
                return loc;
            }
            loc.insertAt = line.next;
            loc.insertNeedsLineEnd = !line.hasEnd;
        }
        pos = line.next;
    }
    return loc;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view fileLineEnd(std::string_view content)
{
    const std::size_t lf = content.find('\n');
    return (lf != std::string_view::npos && lf > 0 && content[lf - 1] == '\r') ? "\r\n" : "\n";
}

// Ends the last line of out, which has no line end. A trailing lone CR is
// part of that line's text, so it must be followed by CR LF to stay text.
void endLastLine(std::string& out, std::string_view lineEnd)
{
    out += (!out.empty() && out.back() == '\r') ? std::string_view("\r\n") : lineEnd;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// ---- files ----

enum class ReadResult { Ok, Absent, Refused };

// Reads a regular file of at most kProfileFileMax bytes. O_NONBLOCK keeps a
// FIFO put in the file's place from hanging the program.
ReadResult readWholeFile(const std::string& path, std::string& content, struct stat& st)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return (errno == ENOENT) ? ReadResult::Absent : ReadResult::Refused;
    ReadResult result = ReadResult::Refused;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kProfileFileMax) {
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t have = 0;
        result = ReadResult::Ok;
        for (;;) {
            // One byte of room beyond the limit tells a file that grew past it.
            if (have == content.size()) {
                if (have > kProfileFileMax) {
                    result = ReadResult::Refused;
                    break;
                }
                content.resize(std::min(have + 4096, kProfileFileMax + 1));
            }
            const ssize_t n = ::read(fd, content.data() + have, content.size() - have);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = ReadResult::Refused;
                break;
            }
            if (n == 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        content.resize(have);
    }
    ::close(fd);
    if (result != ReadResult::Ok)
        content.clear();
    return result;
}

// "May be written": the process may write it (access for the effective ids)
// and its mode grants writing to someone. The mode test is what refuses a
// read-only file or folder to root, whom access() lets write anything, so
// that read-only means read-only for every user.
bool mayWrite(const std::string& path, const struct stat& st, int how)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::faccessat(AT_FDCWD, path.c_str(), how, AT_EACCESS) == 0;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes bytes to a new file beside target and renames it over target, so a
// failure at any point leaves target as it was. old is target's stat when it
// exists: the new file takes its mode and, where allowed, its owner.
bool replaceFile(const std::string& target, const std::string& folder, std::string_view bytes, const struct stat* old)
{
    static std::atomic<unsigned> serial{0};
    const std::size_t slash = target.rfind('/');
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 64);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        // A new file gets the usual 0666 less the umask; a replacement starts
        // private and takes the old mode below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, old ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = true;
    if (old) {
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
            (void)!::fchown(fd, old->st_uid, old->st_gid);  // best effort: only root may give files away
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);  // the rename itself; the write has succeeded either way
        ::close(dirFd);
    }
    return true;
}

}  // namespace

std::optional<std::string> findProfileValue(std::string_view content, std::string_view section, std::string_view key)
{
    const Location loc = locate(content, trimBlanks(asCText(section)), trimBlanks(asCText(key)));
    if (!loc.keyFound)
        return std::nullopt;
    return std::string(asCText(unquote(content.substr(loc.valueBegin, loc.valueEnd - loc.valueBegin))));
}

std::optional<std::string> setProfileValue(std::string_view content, std::string_view section, std::string_view key,
                                           std::string_view value)
{
    section = asCText(section);
    key = asCText(key);
    value = asCText(value);
    // Refuse what would not read back as this one entry: a line break would
    // start lines of its own, and these names would read as something else.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return std::nullopt;
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return std::nullopt;
    const std::string_view keyName = trimBlanks(key);
    if (!keyName.empty() && (keyName.front() == ';' || keyName.front() == '#' || keyName.front() == '['))
        return std::nullopt;

    std::string encoded;
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back()) || isQuote(value.front()) || isQuote(value.back())))
        encoded.append("\"").append(value).append("\"");
    else
        encoded.assign(value);

    const Location loc = locate(content, trimBlanks(section), keyName);
    const std::string_view lineEnd = fileLineEnd(content);
    std::string out;
    out.reserve(content.size() + section.size() + key.size() + encoded.size() + 8);
    if (loc.keyFound) {
        out.append(content.substr(0, loc.valueBegin)).append(encoded).append(content.substr(loc.valueEnd));
    } else if (loc.sectionFound) {
        out.append(content.substr(0, loc.insertAt));
        if (loc.insertNeedsLineEnd)
            endLastLine(out, lineEnd);
        out.append(key).append("=").append(encoded).append(lineEnd).append(content.substr(loc.insertAt));
    } else {
        out.append(content);
        const bool onlyBom = content == kUtf8Bom;
        if (!content.empty() && !onlyBom && content.back() != '\n')
            endLastLine(out, lineEnd);
        out.append("[").append(section).append("]").append(lineEnd);
        out.append(key).append("=").append(encoded).append(lineEnd);
    }
    return out;
}

std::string readProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultText)
{
    std::string_view fallback = asCText(defaultText);
    while (!fallback.empty() && isBlank(fallback.back()))
        fallback.remove_suffix(1);
    std::string content;
    struct stat st {};
    if (readWholeFile(file, content, st) != ReadResult::Ok)
        return std::string(fallback);
    std::optional<std::string> value = findProfileValue(content, section, key);
    return value ? std::move(*value) : std::string(fallback);
}

bool writeProfileString(const std::string& file, std::string_view section, std::string_view key, std::string_view value)
{
    if (file.empty())
        return false;
    std::string target = file;
    // Renaming over a symbolic link would replace the link; write its target.
    struct stat linkStat {};
    if (::lstat(file.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
        char* resolved = ::realpath(file.c_str(), nullptr);
        if (!resolved)
            return false;
        target = resolved;
        std::free(resolved);
    }

    std::string content;
    struct stat st {};
    const ReadResult read = readWholeFile(target, content, st);
    if (read == ReadResult::Refused)
        return false;
    const bool exists = read == ReadResult::Ok;
    if (exists && !mayWrite(target, st, W_OK))
        return false;

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode) ||
        !mayWrite(folder, folderStat, W_OK | X_OK))
        return false;

    const std::optional<std::string> updated = setProfileValue(content, section, key, value);
    if (!updated)
        return false;
    if (exists && *updated == content)
        return true;
    return replaceFile(target, folder, *updated, exists ? &st : nullptr);
}

}  // namespace pixmoor
