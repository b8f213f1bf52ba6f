// The freedesktop rules, read leniently: a line that is not "key=value" or
// "[group]" is passed over, a missing file is an empty text, and an Exec
// line that cannot be split as the rules quote it is refused whole rather
// than guessed at, so no file name is ever joined to a half-read command.
#include "core/files/desktop_apps.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <unordered_set>

#include "core/text/letter_case.h"

namespace pixmoor::desktop {

namespace {

// Returns a view into the caller's text, so nothing is copied and the text must outlive the
// result. The carriage return counts as blank so that a file with CRLF line ends parses like any
// other once it is split at line feeds.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// What an escape "\c" of a value stands for, or 0 for one the rules do not
// define; ';' is an escape only in lists.
char escapedChar(char c, bool inList)
{
    switch (c) {
    case 's': return ' ';
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '\\': return '\\';
    case ';': return inList ? ';' : 0;
    default: return 0;
    }
}

std::string unescaped(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        if (const char c = escapedChar(value[++i], false)) {
            out += c;
        } else {  // kept for the Exec rules that read it next
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

// Calls visit(group, key, raw value) for every entry of a key file.
template <typename Visit>
void forEachEntry(std::string_view text, Visit visit)
{
    // Entries ahead of the first header are visited with an empty group. The group, like the key
    // and value, is a view into text, so a visitor that keeps one past the life of text must copy
    // it.
    std::string_view group;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without its closing bracket resets the group to empty, so the entries below
            // it are not credited to the group before. Whatever follows the bracket is ignored.
            group = close == std::string_view::npos ? std::string_view() : line.substr(1, close - 1);
            continue;
        }
        // The first '=' divides the line, so a value may hold more of them: "Exec=app --x=1" gives
        // the key "Exec" and the value "app --x=1".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        // The value is passed with its escapes intact; visitors undo them once they know the entry
        // is wanted.
        visit(group, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

bool contains(const std::vector<std::string>& list, std::string_view item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A list kept in order without repeats; each id is checked once against
// those kept, in constant time, so a long list costs what it holds.
class OrderedIds {
public:
    void add(std::string id)
    {
        if (seen_.insert(id).second)
            ids_.push_back(std::move(id));
    }
    std::vector<std::string> release() { return std::move(ids_); }

private:
    std::vector<std::string> ids_;
    std::unordered_set<std::string> seen_;
};

// The id of the entry at `relative` below an applications folder, or
// nothing for a file that is no desktop entry.
std::optional<std::string> fileId(std::string relative)
{
    constexpr std::string_view ending = ".desktop";
    if (relative.size() <= ending.size() || relative.compare(relative.size() - ending.size(), ending.size(), ending))
        return std::nullopt;
    std::replace(relative.begin(), relative.end(), '/', '-');
    return relative;
}

}  // namespace

// Where a key is repeated in its group the first one wins, and the walk still runs to the end of
// the text. A key with nothing after '=' gives an empty string, which differs from no result.
std::optional<std::string> keyFileValue(std::string_view text, std::string_view group, std::string_view key)
{
    std::optional<std::string> found;
    forEachEntry(text, [&](std::string_view g, std::string_view k, std::string_view value) {
        if (!found && g == group && k == key)
            found = unescaped(value);
    });
    return found;
}

std::vector<std::string> splitList(std::string_view value)
{
    std::vector<std::string> parts;
    std::string part;
    const auto endPart = [&] {
        if (!part.empty())
            parts.push_back(std::move(part));
        part.clear();
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == ';') {
            endPart();
        } else if (value[i] != '\\' || i + 1 == value.size()) {
            part += value[i];
        } else if (const char c = escapedChar(value[++i], true)) {
            part += c;
        } else {
            part += '\\';
            part += value[i];
        }
    }
    endPart();
    return parts;
}

std::optional<std::vector<std::string>> execArguments(std::string_view exec, const std::string& path,
                                                      const std::string& url)
{
    // First split into words: blanks separate, a double-quoted word may
    // hold blanks and the escapes \" \` \$ \\; nothing else may be quoted
    // or escaped. Each word remembers whether it was quoted, since field
    // codes are expanded only outside quotes.
    struct Word {
        std::string text;
        bool quoted = false;
    };
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ' || exec[i] == '\t') {
            ++i;
            continue;
        }
        Word word;
        if (exec[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < exec.size()) {
                const char c = exec[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i == exec.size())
                        return std::nullopt;
                    const char next = exec[i++];
                    if (next != '"' && next != '`' && next != '$' && next != '\\')
                        return std::nullopt;
                    word.text += next;
                } else {
                    word.text += c;
                }
            }
            if (!closed || (i < exec.size() && exec[i] != ' ' && exec[i] != '\t'))
                return std::nullopt;
        } else {
            while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') {
                const char c = exec[i++];
                // Reserved characters belong in quotes; a line that leaves
                // them bare is not one to run.
                if (c == '"' || c == '\'' || c == '\\' || c == '`' || c == '$' || c == '<' || c == '>' ||
                    c == '|' || c == ';' || c == '&')
                    return std::nullopt;
                word.text += c;
            }
        }
        words.push_back(std::move(word));
    }
    if (words.empty())
        return std::nullopt;

    // Then the field codes, in the words outside quotes. The first word is
    // the program: a code there leaves no program to run. At most one file
    // code may stand in the line, since it opens one file.
    std::vector<std::string> arguments;
    int fileCodes = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        if (word.quoted) {
            arguments.push_back(word.text);
            continue;
        }
        std::string text;
        bool coded = false;
        for (std::size_t c = 0; c < word.text.size(); ++c) {
            if (word.text[c] != '%' || c + 1 == word.text.size()) {
                text += word.text[c];
                continue;
            }
            const char code = word.text[++c];
            if (code == '%') {
                text += '%';
                continue;
            }
            coded = true;
            if (code == 'f' || code == 'F') {
                text += path;
                ++fileCodes;
            } else if (code == 'u' || code == 'U') {
                text += url;
                ++fileCodes;
            }
            // %i %c %k and the deprecated codes are dropped.
        }
        if (w == 0 && coded)
            return std::nullopt;
        // A word of dropped codes alone is no argument; the file is one
        // argument, whole, whatever it holds.
        if (!(coded && text.empty()))
            arguments.push_back(std::move(text));
    }
    if (fileCodes > 1 || arguments.front().empty())
        return std::nullopt;
    return arguments;
}

Places places(const std::function<const char*(const char*)>& getenv)
{
    const auto variable = [&](const char* name) -> std::string {
        const char* value = getenv(name);
        return value ? value : "";
    };
    const auto withSlash = [](std::string dir) {
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
        return dir;
    };
    const auto absoluteParts = [&](const std::string& value, const char* fallback) {
        std::vector<std::string> dirs;
        std::string_view rest = value.empty() ? std::string_view(fallback) : std::string_view(value);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view part = rest.substr(0, colon);
            if (!part.empty() && part.front() == '/')
                dirs.push_back(withSlash(std::string(part)));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return dirs;
    };

    // A relative base would name folders below whatever the working folder
    // happens to be; the rules pass it over.
    std::string home = variable("HOME");
    if (!home.empty() && home.front() != '/')
        home.clear();
    std::string configHome = variable("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome.front() != '/')
        configHome = home.empty() ? std::string() : withSlash(home) + ".config";
    std::string dataHome = variable("XDG_DATA_HOME");
    if (dataHome.empty() || dataHome.front() != '/')
        dataHome = home.empty() ? std::string() : withSlash(home) + ".local/share";

    std::vector<std::string> desktops;
    const std::string currentDesktop = variable("XDG_CURRENT_DESKTOP");
    for (std::string_view rest = currentDesktop; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        std::string name = lowerCaseAscii(rest.substr(0, colon));
        if (!name.empty() && name.find('/') == std::string::npos)
            desktops.push_back(name);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }

    Places result;
    const auto addLists = [&](const std::string& dir) {
        if (dir.empty())
            return;
        for (const std::string& desktop : desktops)
            result.mimeappsLists.push_back(withSlash(dir) + desktop + "-mimeapps.list");
        result.mimeappsLists.push_back(withSlash(dir) + "mimeapps.list");
    };
    addLists(configHome);
    for (const std::string& dir : absoluteParts(variable("XDG_CONFIG_DIRS"), "/etc/xdg"))
        addLists(dir);
    std::vector<std::string> dataDirs;
    if (!dataHome.empty())
        dataDirs.push_back(withSlash(dataHome));
    for (const std::string& dir : absoluteParts(variable("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        dataDirs.push_back(dir);
    for (const std::string& dir : dataDirs) {
        addLists(dir + "applications");
        result.applicationDirs.push_back(dir + "applications/");
    }
    return result;
}

std::vector<std::string> handlers(const std::vector<std::string>& types, const std::vector<std::string>& lists,
                                  const std::vector<std::string>& caches)
{
    const auto ofTypes = [&](std::string_view key) { return contains(types, key); };
    OrderedIds defaults;
    OrderedIds added;
    std::unordered_set<std::string> removed;
    for (const std::string& text : lists) {
        // A file's own removals apply to what it adds and to what less
        // important files say, not to what more important ones said.
        std::unordered_set<std::string> removedHere;
        forEachEntry(text, [&](std::string_view group, std::string_view key, std::string_view value) {
            if (group == "Removed Associations" && ofTypes(key))
                for (std::string& id : splitList(value))
                    removedHere.insert(std::move(id));
        });
        forEachEntry(text, [&](std::string_view group, std::string_view key, std::string_view value) {
            if (!ofTypes(key))
                return;
            const bool isDefault = group == "Default Applications";
            if (!isDefault && group != "Added Associations")
                return;
            for (std::string& id : splitList(value)) {
                if (removed.count(id) || (!isDefault && removedHere.count(id)))
                    continue;
                (isDefault ? defaults : added).add(std::move(id));
            }
        });
        removed.merge(removedHere);
    }
    OrderedIds all = std::move(defaults);
    for (std::string& id : added.release())
        all.add(std::move(id));
    for (const std::string& text : caches) {
        forEachEntry(text, [&](std::string_view group, std::string_view key, std::string_view value) {
            if (group == "MIME Cache" && ofTypes(key))
                for (std::string& id : splitList(value))
                    if (!removed.count(id))
                        all.add(std::move(id));
        });
    }
    return all.release();
}

DesktopEntries::DesktopEntries(const std::vector<std::string>& applicationDirs)
{
    namespace fs = std::filesystem;
    for (std::string dir : applicationDirs) {
        if (dir.empty())
            continue;
        if (dir.back() != '/')
            dir += '/';
        // Within one folder the order of a listing is the file system's;
        // which of two files with one id counts is decided here instead.
        struct Found {
            std::size_t depth;
            std::string relative;
        };
        std::unordered_map<std::string, Found> here;
        std::error_code error;
        // Links to folders are not followed: the listing stays inside the
        // folder, and one linked to itself or above is not listed without
        // end.
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            std::error_code notFile;
            if (!it->is_regular_file(notFile))
                continue;
            // The listing's paths are the folder's with names joined on.
            std::string relative = it->path().native().substr(dir.size());
            std::optional<std::string> id = fileId(relative);
            if (!id || files_.count(*id))
                continue;
            const std::size_t depth = std::size_t(std::count(relative.begin(), relative.end(), '/'));
            const auto [kept, isNew] = here.try_emplace(std::move(*id), Found{depth, relative});
            if (!isNew && std::tie(depth, relative) < std::tie(kept->second.depth, kept->second.relative))
                kept->second = Found{depth, std::move(relative)};
        }
        for (auto& [id, found] : here)
            files_.emplace(id, dir + found.relative);
    }
}

std::optional<std::string> DesktopEntries::file(const std::string& id) const
{
    const auto found = files_.find(id);
    if (found == files_.end())
        return std::nullopt;
    return found->second;
}

}  // namespace pixmoor::desktop
