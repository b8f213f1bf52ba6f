// The mounted file systems, on POSIX calls and the kernel's mount table.
//
// A mount table or label folder that cannot be read gives nothing, never an
// error, since the root is always there to go to.
#include "core/files/drives.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/files/folders.h"
#include "core/text/letter_case.h"

namespace pixmoor::fs {

namespace {

// The kernel writes a space, tab, line break or backslash in a mount table's
// names as a backslash and three octal digits.
std::string unescapeOctal(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto first = [](char c) { return c >= '0' && c <= '3'; };  // at most \377
        const auto digit = [](char c) { return c >= '0' && c <= '7'; };
        if (field[i] == '\\' && field.size() - i >= 4 && first(field[i + 1]) && digit(field[i + 2])
            && digit(field[i + 3])) {
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
            continue;
        }
        out += field[i];
    }
    return out;
}

// udev names a label's link with \xNN for the bytes a file name may not hold.
std::string unescapeHex(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned value = 0;
        if (name.substr(i, 2) == "\\x" && name.size() - i >= 4) {
            const char* digits = name.data() + i + 2;
            const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
            if (error == std::errc() && end == digits + 2) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

bool isUnder(std::string_view parent, std::string_view path)
{
    return path.substr(0, parent.size()) == parent
           && (path.size() == parent.size() || path[parent.size()] == '/');
}

DriveKind kindOf(const std::string& type, const std::string& mountPoint)
{
    const std::string lower = lowerCaseAscii(type);
    if (lower.rfind("nfs", 0) == 0 || lower == "cifs" || lower.rfind("smb", 0) == 0
        || lower.find("sshfs") != std::string::npos || lower == "9p" || lower == "afs")
        return DriveKind::Network;
    if (lower == "iso9660" || lower == "udf")
        return DriveKind::CdRom;
    if (lower == "tmpfs" || lower == "ramfs")
        return DriveKind::Ram;
    if (isUnder("/media", mountPoint) || isUnder("/run/media", mountPoint))
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

std::vector<DriveInfo> parseMountTable(std::string_view table,
                                       const std::function<std::string(const std::string&)>& labelOf)
{
    std::vector<DriveInfo> drives;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);

        // id parent major:minor root mount-point options [optional...] - type source super-options
        const std::vector<std::string_view> f = fields(line);
        const auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
        if (dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3)
            continue;
        const std::string mountPoint = unescapeOctal(f[4]);
        const std::string type = unescapeOctal(*(dash + 1));
        const std::string source = unescapeOctal(*(dash + 2));
        if (mountPoint.empty() || mountPoint.front() != '/')
            continue;
        if (isUnder("/dev", mountPoint) || isUnder("/proc", mountPoint) || isUnder("/sys", mountPoint)
            || isUnder("/var/run", mountPoint) || isUnder("/var/lock", mountPoint) || type == "rootfs")
            continue;
        // /run holds the system's and each session's run-time state; only
        // removable media are mounted under it, in /run/media.
        if (isUnder("/run", mountPoint) && !isUnder("/run/media", mountPoint))
            continue;

        DriveInfo drive;
        drive.mountPoint = mountPoint;
        drive.kind = kindOf(type, mountPoint);
        // A network share is known by its remote name; a local volume by
        // its label where it has one. Removable media show their place.
        if (drive.kind == DriveKind::Network)
            drive.label = source;
        else if (drive.kind != DriveKind::Removable && !source.empty() && source.front() == '/' && labelOf)
            drive.label = labelOf(source);
        const auto same = std::find_if(drives.begin(), drives.end(),
                                       [&](const DriveInfo& d) { return d.mountPoint == drive.mountPoint; });
        if (same != drives.end())
            *same = std::move(drive);
        else
            drives.push_back(std::move(drive));
    }
    return drives;
}

namespace {

// The labels of a label folder by the device each link leads to, read once
// for a whole mount table; the first link read for a device names it.
using LabelMap = std::map<std::string, std::string>;

LabelMap labelsByDevice(const std::string& labelFolder)
{
    LabelMap labels;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(labelFolder.c_str()), ::closedir);
    if (!dir)
        return labels;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        char linked[PATH_MAX];
        if (::realpath(joinPath(labelFolder, name).c_str(), linked))
            labels.emplace(linked, unescapeHex(name));
    }
    return labels;
}

std::string labelOf(const std::string& device, const LabelMap& labels)
{
    char resolved[PATH_MAX];
    if (!::realpath(device.c_str(), resolved))
        return {};
    const auto found = labels.find(resolved);
    return found == labels.end() ? std::string() : found->second;
}

}  // namespace

std::string volumeLabel(const std::string& device, const std::string& labelFolder)
{
    return labelOf(device, labelsByDevice(labelFolder));
}

namespace {

DriveSource& driveSource()
{
    static DriveSource source;
    return source;
}

std::vector<DriveInfo> systemDrives()
{
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    if (!in)
        return {};
    std::ostringstream table;
    table << in.rdbuf();
    const LabelMap labels = labelsByDevice("/dev/disk/by-label");
    std::vector<DriveInfo> drives =
        parseMountTable(table.str(), [&labels](const std::string& device) { return labelOf(device, labels); });
    // A file system without any blocks is one of the kernel's own.
    std::erase_if(drives, [](const DriveInfo& drive) {
        struct statvfs st {};
        return drive.mountPoint != "/" && ::statvfs(drive.mountPoint.c_str(), &st) == 0 && st.f_blocks == 0;
    });
    return drives;
}

bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DriveSource setDriveSource(DriveSource source)
{
    return std::exchange(driveSource(), std::move(source));
}

std::vector<DriveInfo> mountedDrives()
{
    std::vector<DriveInfo> found = driveSource() ? driveSource()() : systemDrives();
    std::vector<DriveInfo> drives;
    for (DriveInfo& drive : found) {
        if (drive.mountPoint.empty() || drive.mountPoint.front() != '/')
            continue;
        while (drive.mountPoint.size() > 1 && drive.mountPoint.back() == '/')
            drive.mountPoint.pop_back();
        // Files mounted over files (a container's host names, for one) are
        // no place to go.
        if (!isFolder(drive.mountPoint))
            continue;
        const bool seen = std::any_of(drives.begin(), drives.end(), [&](const DriveInfo& d) {
            return d.mountPoint == drive.mountPoint;
        });
        if (!seen)
            drives.push_back(std::move(drive));
    }
    if (std::none_of(drives.begin(), drives.end(), [](const DriveInfo& d) { return d.mountPoint == "/"; }))
        drives.push_back(DriveInfo{"/", {}, DriveKind::Fixed});
    std::sort(drives.begin(), drives.end(), [](const DriveInfo& a, const DriveInfo& b) {
        return a.mountPoint < b.mountPoint;
    });
    return drives;
}

std::string driveOfFolder(const std::string& folder, const std::vector<DriveInfo>& drives)
{
    std::string best = "/";
    for (const DriveInfo& drive : drives) {
        if (drive.mountPoint.size() > best.size() && isUnder(drive.mountPoint, folder))
            best = drive.mountPoint;
    }
    return best;
}

}  // namespace pixmoor::fs
