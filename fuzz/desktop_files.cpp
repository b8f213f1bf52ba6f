// Fuzzes the desktop's rule files with the input as the bytes of a key file
// read as a mimeapps.list, a mimeinfo.cache and a desktop entry at once.
// Lists must split into what they were made of (parts escaped and joined
// read back as those parts); the programs of the lists come without
// repeats and from the lists' own ids; an Exec line that is accepted has a
// program and the file at most once. Then the input's [Files] group names
// files to make below a user's and a system's applications folder, in a
// fresh tree beside files outside them: every id the input spells must
// name, if anything, a file inside the applications folders whose path
// there is the id with '-' for '/', and every entry made must be found by
// its id.
#include "core/files/desktop_apps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "desktop files fuzz: %s\n", what);
        std::abort();
    }
}

// The lines of a group as key and raw value, split by a reader of the
// fuzzer's own (LF ends a line, blanks around key and value dropped).
std::vector<std::pair<std::string, std::string>> groupEntries(std::string_view text, std::string_view group)
{
    std::vector<std::pair<std::string, std::string>> entries;
    bool inGroup = false;
    const auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        return s;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line.substr(1, line.find(']') - 1) == group;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inGroup && equals != std::string_view::npos)
            entries.emplace_back(trim(line.substr(0, equals)), trim(line.substr(equals + 1)));
    }
    return entries;
}

std::string escapedPart(const std::string& part)
{
    std::string out;
    for (const char c : part) {
        if (c == '\\' || c == ';')
            out += '\\';
        out += c;
    }
    return out;
}

// A relative path the fuzzer may make: short, a few plain names, none of
// them "." or ".." (the id rules are what is tested, not the tree's maker).
bool makeable(std::string_view path)
{
    if (path.empty() || path.size() > 120 || path.front() == '/' || path.back() == '/')
        return false;
    int names = 0;
    for (std::size_t pos = 0; pos <= path.size(); ++names) {
        const std::size_t end = std::min(path.find('/', pos), path.size());
        const std::string_view name = path.substr(pos, end - pos);
        if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos)
            return false;
        pos = end + 1;
    }
    return names <= 5;
}

std::string makeTempFolder()
{
    static const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string path = std::string(base) + "/pixmoor-fuzz-desktop-XXXXXX";
    check(::mkdtemp(path.data()) != nullptr, "no temporary folder");
    char resolved[PATH_MAX];
    check(::realpath(path.c_str(), resolved) != nullptr, "no system name for the temporary folder");
    return resolved;
}

// False where the tree already holds a file or folder in the way.
bool makeFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error || std::filesystem::exists(path, error))
        return false;
    FILE* f = std::fopen(path.c_str(), "wbx");
    if (!f)
        return false;
    std::fputs("[Desktop Entry]\nExec=viewer %f\n", f);
    std::fclose(f);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    namespace desktop = pixmoor::desktop;

    // Lists split into what they were made of.
    std::set<std::string> spelled;  // every id a list of the input holds
    for (const char* group : {"Default Applications", "Added Associations", "Removed Associations", "MIME Cache"}) {
        for (const auto& [key, value] : groupEntries(text, group)) {
            const std::vector<std::string> parts = desktop::splitList(value);
            std::string joined;
            for (const std::string& part : parts) {
                check(!part.empty(), "an empty part of a list");
                joined += escapedPart(part) + ';';
                spelled.insert(part);
            }
            check(desktop::splitList(joined) == parts, "a list made of parts does not read back as those parts");
        }
    }

    // The programs come from the lists, each once.
    const std::vector<std::string> types{"image/bmp", "image/x-bmp"};
    const std::vector<std::string> programs = desktop::handlers(types, {text, text}, {text});
    check(std::set<std::string>(programs.begin(), programs.end()).size() == programs.size(), "a program twice");
    for (const std::string& id : programs)
        check(spelled.count(id) > 0, "a program no list names");

    // An accepted Exec line runs a program, with the file at most once.
    const std::string path = "/g/\x01path\x02 ;\"$x\".bmp";
    const std::string url = "file:///g/\x01url\x02.bmp";
    if (const auto exec = desktop::keyFileValue(text, "Desktop Entry", "Exec");
        exec && exec->find('\x01') == std::string::npos) {
        if (const auto arguments = desktop::execArguments(*exec, path, url)) {
            check(!arguments->empty() && !arguments->front().empty(), "an Exec line with no program accepted");
            int files = 0;
            for (const std::string& argument : *arguments)
                for (std::size_t at = argument.find('\x01'); at != std::string::npos; at = argument.find('\x01', at + 1))
                    ++files;
            check(files <= 1, "an Exec line that passes the file twice accepted");
            check(arguments->front().find('\x01') == std::string::npos, "the file is the program");
        }
    }

    // Ids name files inside the applications folders only.
    const std::vector<std::pair<std::string, std::string>> files = groupEntries(text, "Files");
    if (files.empty() && spelled.empty())
        return 0;
    const std::string root = makeTempFolder();
    const std::vector<std::string> dirs{root + "/user/applications/", root + "/system/applications/"};
    for (const std::string& dir : dirs)
        std::filesystem::create_directories(dir);
    for (const char* outside : {"/outside/evil.desktop", "/user/evil.desktop", "/evil.desktop", "/outside/a/b.desktop"})
        makeFile(root + outside);
    std::vector<std::string> made;
    for (const auto& [key, value] : files) {
        if (made.size() >= 24 || !makeable(key))
            continue;
        if (makeFile((value == "system" ? dirs[1] : dirs[0]) + key))
            made.push_back(key);
    }
    const desktop::DesktopEntries entries(dirs);
    spelled.insert(programs.begin(), programs.end());
    for (const auto& [key, value] : files)
        spelled.insert(key);
    for (const std::string& id : spelled) {
        const auto file = entries.file(id);
        if (!file)
            continue;
        bool inside = false;
        for (const std::string& dir : dirs) {
            if (file->compare(0, dir.size(), dir) != 0)
                continue;
            std::string relative = file->substr(dir.size());
            check(makeable(relative), "an entry found by a path that is not below its folder");
            std::replace(relative.begin(), relative.end(), '/', '-');
            check(relative == id, "an entry found under an id that is not its own");
            char resolved[PATH_MAX];
            check(::realpath(file->c_str(), resolved) != nullptr, "an entry found that is not there");
            check(std::string(resolved).compare(0, dir.size(), dir) == 0, "an entry found outside its folder");
            inside = true;
        }
        check(inside, "an entry found outside the applications folders");
    }
    for (std::string key : made) {
        if (key.size() <= 8 || key.compare(key.size() - 8, 8, ".desktop") != 0)
            continue;
        std::replace(key.begin(), key.end(), '/', '-');
        check(entries.file(key).has_value(), "an entry made is not found by its id");
    }
    std::filesystem::remove_all(root);
    return 0;
}
