// The profile file reader and writer: one line scanner over the file's bytes
// shared by the single-entry read, the section read and the write. The file
// itself is read and replaced by file_replacement.h.
#include "core/settings/profile_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/settings/file_replacement.h"
#include "core/settings/write_access.h"
#include "core/text/letter_case.h"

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

struct Line {
    std::size_t begin;  // first byte
    std::size_t end;    // end of the text, before the line end
    std::size_t next;   // first byte of the next line
};

// The line starting at pos. Its end is the first CR or LF: CR CR LF, CR LF,
// LF or CR, the longest that is there.
Line lineAt(std::string_view content, std::size_t pos)
{
    const std::size_t end = std::min(content.find_first_of("\r\n", pos), content.size());
    std::size_t next = end;
    if (end < content.size()) {
        if (content.substr(end, 3) == "\r\r\n")
            next += 3;
        else if (content.substr(end, 2) == "\r\n")
            next += 2;
        else
            next += 1;
    }
    return {pos, end, next};
}

std::size_t firstLine(std::string_view content) { return content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0; }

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
        // Without a ']' the line is neither a section nor a key.
        const std::size_t close = text.rfind(']');
        if (close != std::string_view::npos) {
            parsed.kind = LineKind::Section;
            parsed.name = trimBlanks(text.substr(first + 1, close - first - 1));
        }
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

// The one walk over a file's lines that every read and write makes: finds the
// first section named section (already trimmed), calls onHeader(line) for its
// header, then onKey(line, parsed) for each of its key lines in order until
// onKey returns false or the section ends.
template <class OnHeader, class OnKey>
void scanSection(std::string_view content, std::string_view section, OnHeader onHeader, OnKey onKey)
{
    bool inSection = false;
    for (std::size_t pos = firstLine(content); pos < content.size();) {
        const Line line = lineAt(content, pos);
        const ParsedLine parsed = parseLine(content.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Section) {
            if (inSection)
                return;  // later sections of the same name are never searched
            if (equalFolded(parsed.name, section)) {
                inSection = true;
                onHeader(line);
            }
        } else if (inSection && parsed.kind == LineKind::Key) {
            if (!onKey(line, parsed))
                return;
        }
        pos = line.next;
    }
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
    auto after = [&](const Line& line) {
        loc.insertAt = line.next;
        loc.insertNeedsLineEnd = line.next == line.end;
    };
    scanSection(
        content, section,
        [&](const Line& header) {
            loc.sectionFound = true;
            after(header);
        },
        [&](const Line& line, const ParsedLine& parsed) {
            if (equalFolded(parsed.name, key)) {
                loc.keyFound = true;
                loc.valueBegin = line.begin + parsed.valueBegin;
                loc.valueEnd = line.begin + parsed.valueEnd;
                return false;
            }
            after(line);
            return true;
        });
    return loc;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// What a read gives for a trimmed value span as the file holds it.
std::string valueText(std::string_view stored) { return std::string(asCText(unquote(stored))); }

// What a read gives for an absent entry.
std::string defaultValue(std::string_view defaultText)
{
    std::string_view fallback = asCText(defaultText);
    while (!fallback.empty() && isBlank(fallback.back()))
        fallback.remove_suffix(1);
    return std::string(fallback);
}

// The first line end of the file, which added lines copy; LF when it has none.
std::string_view fileLineEnd(std::string_view content)
{
    const Line line = lineAt(content, firstLine(content));
    return line.next > line.end ? content.substr(line.end, line.next - line.end) : std::string_view("\n");
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string> findProfileValue(std::string_view content, std::string_view section, std::string_view key)
{
    const Location loc = locate(content, trimBlanks(asCText(section)), trimBlanks(asCText(key)));
    if (!loc.keyFound)
        return std::nullopt;
    return valueText(content.substr(loc.valueBegin, loc.valueEnd - loc.valueBegin));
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
    if (key.find('=') != std::string_view::npos)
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
            out.append(lineEnd);
        out.append(key).append("=").append(encoded).append(lineEnd).append(content.substr(loc.insertAt));
    } else {
        out.append(content);
        const bool onlyBom = content == kUtf8Bom;
        if (!content.empty() && !onlyBom && content.back() != '\n' && content.back() != '\r')
            out.append(lineEnd);
        out.append("[").append(section).append("]").append(lineEnd);
        out.append(key).append("=").append(encoded).append(lineEnd);
    }
    return out;
}

std::string readProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultText)
{
    std::string content;
    struct stat st {};
    if (readSmallFile(file, kProfileFileMax, content, st) != FileRead::Ok)
        return defaultValue(defaultText);
    std::optional<std::string> value = findProfileValue(content, section, key);
    return value ? std::move(*value) : defaultValue(defaultText);
}

bool writeProfileString(const std::string& file, std::string_view section, std::string_view key, std::string_view value)
{
    if (file.empty())
        return false;
    const std::optional<std::string> target = writeTarget(file);
    if (!target)
        return false;

    std::string content;
    struct stat st {};
    const FileRead read = readSmallFile(*target, kProfileFileMax, content, st);
    if (read == FileRead::Refused)
        return false;
    const bool exists = read == FileRead::Ok;
    if (exists && writeRefusal(*target, st, W_OK) != 0)
        return false;

    const std::optional<std::string> updated = setProfileValue(content, section, key, value);
    if (!updated)
        return false;
    if (exists && *updated == content)
        return true;

    return replaceFileContent(*target, *updated, exists ? &st : nullptr, content);
}

ProfileSection findProfileSection(std::string content, std::string_view section)
{
    ProfileSection result;
    result.content_ = std::move(content);
    const std::string_view bytes = result.content_;
    std::vector<ProfileSection::Key>& keys = result.keys_;
    scanSection(
        bytes, trimBlanks(asCText(section)), [](const Line&) {},
        [&](const Line& line, const ParsedLine& parsed) {
            keys.push_back({static_cast<std::size_t>(parsed.name.data() - bytes.data()), parsed.name.size(),
                            line.begin + parsed.valueBegin, parsed.valueEnd - parsed.valueBegin});
            return true;
        });
    // The stable sort keeps the file's order among keys of one name, so the
    // first of them, the one a single read finds, is the one kept.
    auto before = [&](const ProfileSection::Key& a, const ProfileSection::Key& b) {
        return lessFolded(result.nameOf(a), result.nameOf(b));
    };
    std::stable_sort(keys.begin(), keys.end(), before);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [&](const auto& a, const auto& b) { return equalFolded(result.nameOf(a), result.nameOf(b)); }),
               keys.end());
    return result;
}

ProfileSection readProfileSection(const std::string& file, std::string_view section)
{
    std::string content;
    struct stat st {};
    if (readSmallFile(file, kProfileFileMax, content, st) != FileRead::Ok)
        content.clear();
    return findProfileSection(std::move(content), section);
}

std::optional<std::string> ProfileSection::find(std::string_view key) const
{
    const std::string_view name = trimBlanks(asCText(key));
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), name,
                                     [&](const Key& k, std::string_view n) { return lessFolded(nameOf(k), n); });
    if (it == keys_.end() || !equalFolded(nameOf(*it), name))
        return std::nullopt;
    return valueText(std::string_view(content_).substr(it->valueBegin, it->valueSize));
}

std::string ProfileSection::read(std::string_view key, std::string_view defaultText) const
{
    std::optional<std::string> value = find(key);
    return value ? std::move(*value) : defaultValue(defaultText);
}

}  // namespace pixmoor
