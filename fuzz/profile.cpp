// Fuzzes the profile file reader and writer with the input as a file's bytes.
// Every entry the input spells is read, one at a time and through one read
// of its section, and both reads must agree; one entry is written, and a
// write that succeeds must read back exactly while every other entry reads
// as before. Then the same bytes go through a real file, replaced or, when
// the input says so, written in place in a read-only folder: the file must
// end up holding exactly what the buffer write gave, or its old bytes. That
// write is made twice: first cut short by a file-size limit at a byte the
// input picks, where what is refused must leave every byte as it was, then
// without a limit.
#include "core/settings/profile_file.h"
#include "core/text/letter_case.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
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
    return pixmoor::lowerCaseAscii(s);
}

bool sameEntry(const Name& a, const Name& b)
{
    return canonical(a.first) == canonical(b.first) && canonical(a.second) == canonical(b.second);
}

// The settings' own names, and the names the input spells, found by a
// splitter of the fuzzer's own (every CR and LF breaks a line; a '[' line
// names the text to its last ']'), so that entries that exist are reached.
std::vector<Name> namesFor(std::string_view content)
{
    std::vector<Name> names = {{"Program", "ProgramName"}, {"Preferences", "CurrentDir"}, {"Saved Dirs", "Dir0"}};
    std::string section;
    for (std::size_t pos = 0; pos < content.size() && names.size() < 64;) {
        const std::size_t end = std::min(content.find_first_of("\r\n", pos), content.size());
        const std::string_view text = content.substr(pos, std::min<std::size_t>(end - pos, 300));
        const std::size_t open = text.find_first_not_of(" \t");
        if (open != std::string_view::npos && text[open] == '[') {
            if (const std::size_t close = text.rfind(']'); close != std::string_view::npos)
                section = std::string(text.substr(open + 1, close - open - 1));
        } else if (const std::size_t eq = text.find('='); eq != std::string_view::npos) {
            names.emplace_back(section, std::string(text.substr(0, eq)));
        }
        pos = end + 1;
    }
    return names;
}

// Each name's value, read alone, checked against the read of its section.
std::vector<std::optional<std::string>> readAll(std::string_view content, const std::vector<Name>& names)
{
    std::map<std::string, pixmoor::ProfileSection> sections;
    std::vector<std::optional<std::string>> values;
    for (const Name& n : names) {
        values.push_back(pixmoor::findProfileValue(content, n.first, n.second));
        const std::optional<std::string>& v = values.back();
        if (v && (v->size() > pixmoor::kProfileTextMax || v->find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)) {
            std::fprintf(stderr, "profile fuzz: read longer than 255 bytes or with a NUL, CR or LF\n");
            std::abort();
        }
        auto it = sections.find(n.first);
        if (it == sections.end())
            it = sections.emplace(n.first, pixmoor::findProfileSection(std::string(content), n.first)).first;
        if (it->second.find(n.second) != v) {
            std::fprintf(stderr, "profile fuzz: the section read and the single read differ\n");
            std::abort();
        }
    }
    return values;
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

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "profile fuzz: %s\n", what);
        std::abort();
    }
}

// writeProfileString with files held to `limit` bytes: a write past it fails
// rather than ending the run with SIGXFSZ. The run's own limit and handler
// are back before anything is checked.
bool writeWithin(rlim_t limit, const std::string& file, const Name& entry, const std::string& value)
{
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit lowered = saved;
    lowered.rlim_cur = std::min(limit, saved.rlim_max);
    struct sigaction ignore {};
    struct sigaction savedAction {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &savedAction);
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    const bool written = pixmoor::writeProfileString(file, entry.first, entry.second, value);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &savedAction, nullptr);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const std::vector<Name> names = namesFor(content);
    const std::vector<std::optional<std::string>> before = readAll(content, names);

    // The value written is the input's last line; the entry, one of the names.
    const std::size_t lastBreak = content.find_last_of("\r\n", size > 0 ? size - 2 : 0);
    const std::string value(content.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1, 300));
    const std::size_t targetIndex = size % names.size();
    const Name& target = names[targetIndex];
    const std::string expected(std::string_view(value).substr(0, value.find('\0')).substr(0, pixmoor::kProfileTextMax));

    const std::optional<std::string> updated = pixmoor::setProfileValue(content, target.first, target.second, value);
    if (updated) {
        const std::vector<std::optional<std::string>> after = readAll(*updated, names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (sameEntry(names[i], target))
                check(after[i] == expected, "written value does not read back");
            else
                check(after[i] == before[i], "a write changed another entry");
        }
    }

    if (size > pixmoor::kProfileFileMax)
        return 0;  // such a file reads as absent; nothing more to compare
    const std::string folder = makeTempFolder();
    const std::string file = folder + "/Pixmoor.Ini";
    const auto putInput = [&] {
        if (FILE* f = std::fopen(file.c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    };
    putInput();
    const std::string read = pixmoor::readProfileString(file, target.first, target.second, "nada");
    check(read == before[targetIndex].value_or("nada"), "file read differs from the buffer read");
    // Odd sizes go through the in-place write: the folder refuses a new file.
    const bool inPlace = size % 2 == 1;
    if (inPlace)
        ::chmod(folder.c_str(), 0555);

    // The limit falls anywhere from no byte at all to the end of the longer
    // content, where the input's first byte says. A content that fits goes
    // in; one that grows past the limit cannot.
    const std::size_t newSize = updated ? updated->size() : 0;
    const rlim_t limit = size > 0 ? data[0] * (std::max(size, newSize) + 1) / 256 : 0;
    const bool cutWritten = writeWithin(limit, file, target, value);
    check(!cutWritten || updated.has_value(), "a write the buffer refuses went in under a file-size limit");
    check(fileBytes(file) == (cutWritten ? *updated : std::string(content)), "a write cut short changed the file");
    if (updated && newSize <= limit)
        check(cutWritten, "a write within the file-size limit was refused");
    if (updated && newSize > limit && newSize > size)
        check(!cutWritten, "a write past the file-size limit went in");
    if (cutWritten)
        putInput();

    const bool written = pixmoor::writeProfileString(file, target.first, target.second, value);
    ::chmod(folder.c_str(), 0700);
    check(written == updated.has_value(), "file write and buffer write disagree");
    check(fileBytes(file) == (written ? *updated : std::string(content)), "the file holds other bytes than the buffer write");
    if (written)
        check(pixmoor::readProfileString(file, target.first, target.second, "nada") == expected, "file value does not read back");
    std::filesystem::remove_all(folder);
    return 0;
}
