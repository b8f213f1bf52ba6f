// Fuzzes the profile file reader and writer with the input as a file's bytes.
// Some entries are read, one is written; the written entry must read back and
// every other entry must read as before. Then the same bytes go through a
// real file: read, write, read back.
#include "core/profile_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Name = std::pair<std::string, std::string>;  // section, key

// What a name means to the reader: the C string, cut to 255, without the
// blanks around it, in one letter case.
std::string canonical(std::string_view s)
{
    s = s.substr(0, s.find('\0')).substr(0, pixmoor::kProfileTextMax);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool sameEntry(const Name& a, const Name& b)
{
    return canonical(a.first) == canonical(b.first) && canonical(a.second) == canonical(b.second);
}

// The settings' own names, and names the input spells in its first lines, so
// that the fuzzer can reach entries that exist.
std::vector<Name> namesFor(std::string_view content)
{
    std::vector<Name> names = {{"Program", "ProgramName"}, {"Preferences", "CurrentDir"}, {"Saved Dirs", "Dir0"}};
    std::string section;
    std::size_t pos = 0;
    for (int line = 0; line < 16 && pos < content.size(); ++line) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string_view::npos)
            end = content.size();
        const std::string_view text = content.substr(pos, std::min<std::size_t>(end - pos, 300));
        if (const std::size_t open = text.find('['); open != std::string_view::npos)
            section = std::string(text.substr(open + 1, text.find(']', open) - open - 1));
        else if (const std::size_t eq = text.find('='); eq != std::string_view::npos)
            names.emplace_back(section, std::string(text.substr(0, eq)));
        pos = end + 1;
    }
    return names;
}

// A fresh folder per input, on a tmpfs when there is one so that writes
// cost little.
std::string makeTempFolder()
{
    static const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string path = std::string(base) + "/pixmoor-fuzz-profile-XXXXXX";
    if (!::mkdtemp(path.data()))
        std::abort();
    return path;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "profile fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const std::vector<Name> names = namesFor(content);

    std::vector<std::optional<std::string>> before;
    for (const Name& n : names) {
        before.push_back(pixmoor::findProfileValue(content, n.first, n.second));
        if (before.back())
            check(before.back()->size() <= pixmoor::kProfileTextMax && before.back()->find('\0') == std::string::npos,
                  "read longer than 255 bytes or with a NUL");
    }

    // The value written is the input's last line; the entry, one of the names.
    const std::size_t lastLine = content.rfind('\n', size > 0 ? size - 2 : 0);
    const std::string value(content.substr(lastLine == std::string_view::npos ? 0 : lastLine + 1, 300));
    const Name& target = names[size % names.size()];
    const std::string expected(std::string_view(value).substr(0, value.find('\0')).substr(0, pixmoor::kProfileTextMax));

    const std::optional<std::string> updated = pixmoor::setProfileValue(content, target.first, target.second, value);
    if (updated) {
        check(pixmoor::findProfileValue(*updated, target.first, target.second) == expected, "written value does not read back");
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!sameEntry(names[i], target))
                check(pixmoor::findProfileValue(*updated, names[i].first, names[i].second) == before[i],
                      "a write changed another entry");
    }

    if (size > pixmoor::kProfileFileMax)
        return 0;  // such a file reads as absent; nothing more to compare
    const std::string folder = makeTempFolder();
    const std::string file = folder + "/Pixmoor.Ini";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const std::string read = pixmoor::readProfileString(file, target.first, target.second, "nada");
    const std::optional<std::string>& old = before[size % names.size()];
    check(read == (old ? *old : "nada"), "file read differs from the buffer read");
    const bool written = pixmoor::writeProfileString(file, target.first, target.second, value);
    check(written == updated.has_value(), "file write and buffer write disagree");
    if (written)
        check(pixmoor::readProfileString(file, target.first, target.second, "nada") == expected, "file value does not read back");
    std::filesystem::remove_all(folder);
    return 0;
}
