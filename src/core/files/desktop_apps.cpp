// The freedesktop rules, read leniently: a line that is not "key=value" or
// "[group]" is passed over, a missing file is an empty text, and an Exec
// line that cannot be split as the rules quote it is refused whole rather
// than guessed at, so no file name is ever joined to a half-read command.
#include "core/files/desktop_apps.h"

#include <algorithm>

#include "core/text/letter_case.h"

namespace pixmoor::desktop {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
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
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:  // kept for the list and Exec rules that read it next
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
    std::string_view group;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            group = close == std::string_view::npos ? std::string_view() : line.substr(1, close - 1);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        visit(group, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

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
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
            part += ';';
            ++i;
        } else if (value[i] == ';') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += value[i];
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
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

    std::vector<std::string> arguments;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        if (word.quoted || w == 0) {
            arguments.push_back(word.text);
            continue;
        }
        // A word that is one file code alone becomes the file, whole.
        if (word.text == "%f" || word.text == "%F") {
            arguments.push_back(path);
            continue;
        }
        if (word.text == "%u" || word.text == "%U") {
            arguments.push_back(url);
            continue;
        }
        std::string text;
        bool dropped = false;
        for (std::size_t c = 0; c < word.text.size(); ++c) {
            if (word.text[c] != '%' || c + 1 == word.text.size()) {
                text += word.text[c];
                continue;
            }
            const char code = word.text[++c];
            if (code == '%')
                text += '%';
            else if (code == 'f' || code == 'F')
                text += path;
            else if (code == 'u' || code == 'U')
                text += url;
            else
                dropped = true;  // %i %c %k and the deprecated codes
        }
        if (!(dropped && text.empty()))
            arguments.push_back(std::move(text));
    }
    if (arguments.front().empty())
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

    const std::string home = variable("HOME");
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
    std::vector<std::string> defaults;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    const auto take = [&](std::vector<std::string>& into, const std::string& value) {
        for (std::string& id : splitList(value)) {
            if (!contains(removed, id) && !contains(into, id))
                into.push_back(std::move(id));
        }
    };
    for (const std::string& text : lists) {
        // A file's own removals apply to what it adds and to what less
        // important files say, not to what more important ones said.
        std::vector<std::string> removedHere;
        forEachEntry(text, [&](std::string_view group, std::string_view key, std::string_view value) {
            if (group == "Removed Associations" && contains(types, std::string(key)))
                for (std::string& id : splitList(unescaped(value)))
                    removedHere.push_back(std::move(id));
        });
        forEachEntry(text, [&](std::string_view group, std::string_view key, std::string_view value) {
            if (!contains(types, std::string(key)))
                return;
            const std::string ids = unescaped(value);
            if (group == "Default Applications")
                take(defaults, ids);
            else if (group == "Added Associations")
                for (std::string& id : splitList(ids))
                    if (!contains(removedHere, id) && !contains(removed, id) && !contains(added, id))
                        added.push_back(std::move(id));
        });
        removed.insert(removed.end(), removedHere.begin(), removedHere.end());
    }
    std::vector<std::string> cached;
    for (const std::string& text : caches) {
        forEachEntry(text, [&](std::string_view group, std::string_view key, std::string_view value) {
            if (group == "MIME Cache" && contains(types, std::string(key)))
                take(cached, unescaped(value));
        });
    }
    std::vector<std::string> all;
    for (const auto* part : {&defaults, &added, &cached})
        for (const std::string& id : *part)
            if (!contains(all, id))
                all.push_back(id);
    return all;
}

}  // namespace pixmoor::desktop
