// The desktop's programs for a kind of file, read as the freedesktop rules
// lay them out: mimeapps.list files (defaults, added and removed
// associations), the mimeinfo.cache of each applications folder, a desktop
// entry's Exec line turned into the arguments for one file, and the entry
// file a desktop file id names. Plain text in, plain values out; reading
// the rule files is the caller's, only the applications folders are listed
// here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pixmoor::desktop {

// The value of `key` in `[group]` of a key file, with its escapes (\s \n \t
// \r \\) undone; nothing where the group or key is absent. Localised keys
// (Name[de]) are other keys.
std::optional<std::string> keyFileValue(std::string_view text, std::string_view group, std::string_view key);

// A list value as it stands in the file, read in one pass from the left:
// each escape (\s \n \t \r \\ \;) is undone once and each ';' that is not
// escaped ends a part, so "a\\;b" is the two parts "a\" and "b". Empty
// parts are dropped.
std::vector<std::string> splitList(std::string_view value);

// The arguments an Exec line gives when it opens one file: the line split
// as the desktop entry rules quote it, %f and %F replaced by `path` and %u
// and %U by `url` (each as one whole argument, never split again), %% by
// '%', and the other field codes dropped. With no file code in the line the
// path is not passed. Nothing for a line that is badly quoted, that holds
// more than one file code, or whose first word is not a program (empty, or
// a field code).
std::optional<std::vector<std::string>> execArguments(std::string_view exec, const std::string& path,
                                                      const std::string& url);

// Where the rules are read from, most important first.
struct Places {
    std::vector<std::string> mimeappsLists;     // files
    std::vector<std::string> applicationDirs;   // folders ending in '/'
};

// The places from the XDG variables (getenv stands in for the environment):
// for each of the user's configuration folder, the system's configuration
// folders, the user's data folder and the system's data folders, first the
// desktop's own `<desktop>-mimeapps.list` for each desktop named in
// XDG_CURRENT_DESKTOP, then mimeapps.list. A folder that is not absolute,
// HOME's included, is passed over.
Places places(const std::function<const char*(const char*)>& getenv);

// The desktop entries that open files of any of `types` (the type and its
// aliases), most preferred first, without repeats: the defaults, then the
// added associations, then the caches; an association removed in a more
// important file stays out of what follows it. `lists` holds the texts of
// the mimeapps.list files and `caches` those of the mimeinfo.cache files,
// each in order of importance.
std::vector<std::string> handlers(const std::vector<std::string>& types, const std::vector<std::string>& lists,
                                  const std::vector<std::string>& caches);

// The desktop entries of the applications folders by desktop file id, as
// the freedesktop rules define it: an entry's path below its applications
// folder with each '/' made '-' ("kde4/viewer.desktop" is
// "kde4-viewer.desktop"). The folders are listed once, here; an id is only
// looked up among the files found, never joined to a folder, so no id
// names a file outside them. Where two files have one id, the more
// important folder's counts, and within a folder the one fewer folders
// down, then the first by name.
class DesktopEntries {
public:
    explicit DesktopEntries(const std::vector<std::string>& applicationDirs);

    // The entry file whose id is `id`, or nothing.
    std::optional<std::string> file(const std::string& id) const;

private:
    std::unordered_map<std::string, std::string> files_;
};

}  // namespace pixmoor::desktop
