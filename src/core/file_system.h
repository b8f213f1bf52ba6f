// The file system as the folder chooser and the start-up see it, in byte
// strings: the executable's path, the working folder and entering a folder,
// the listing of a folder in alphabetical order, the file masks, and the
// mounted file systems that stand in for drives. Names are never decoded
// here; what goes back to the system is the bytes the system gave.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::fs {

// The running executable's full path as the system reports it (through
// /proc/self/exe, so links and argv[0] play no part), or empty when the
// system cannot tell.
std::string executablePath();

// The working folder as the system names it, or empty when it cannot
// (it was removed, or its name is out of reach).
std::string workingFolder();

// Makes `text` the working folder and returns the system's name for it. A
// relative text is taken from `from`. Throws InOutError with "File not
// found" for a folder that does not exist, otherwise with the system's
// reason; the working folder is then what it was.
std::string enterFolder(const std::string& from, const std::string& text);

// `folder` and a name joined with one separator, also after the root.
std::string joinPath(const std::string& folder, const std::string& name);

// Alphabetical order of the lists: A-Z fold onto a-z, then unsigned bytes,
// so that names differing only in case still have a fixed order.
bool lessAlphabetical(const std::string& a, const std::string& b);

// Names of the non-hidden subfolders and of the ordinary, non-hidden files
// of `folder`, in alphabetical order. A folder that cannot be read has none.
std::vector<std::string> subfolders(const std::string& folder);
std::vector<std::string> ordinaryFiles(const std::string& folder);

// True when the file at `path` may be run by someone (any execute bit).
bool isProgramFile(const std::string& path);

// True when `name` matches one of the ';'-separated wildcards of `masks`.
// A wildcard ending in ".*" also matches the name without any extension,
// so "*.*" takes every name. Blank masks take every name.
bool matchesFileMask(std::string_view masks, std::string_view name);

// A mounted file system, the stand-in for a drive.
enum class DriveKind { Fixed, Removable, CdRom, Network, Ram };

struct DriveInfo {
    std::string mountPoint;  // as the system spells it, no trailing separator but "/"
    std::string label;       // volume label, or the remote name of a network share
    DriveKind kind = DriveKind::Fixed;
    bool operator==(const DriveInfo&) const = default;
};

// The file systems a mount table in the form of /proc/self/mountinfo lists
// that a user would go to: the kernel's own (under /dev, /proc, /sys,
// /var/run, /var/lock, and "rootfs") are left out. A mount point listed twice
// takes its last line, which covers the earlier one. `labelOf` gives the
// volume label of a device, or empty. Lines that do not parse are skipped.
std::vector<DriveInfo> parseMountTable(std::string_view table,
                                       const std::function<std::string(const std::string&)>& labelOf);

// The label of the block device `device` among the links of `labelFolder`
// (/dev/disk/by-label), each named after a label with udev's \xNN escapes;
// empty when no link leads to it.
std::string volumeLabel(const std::string& device, const std::string& labelFolder);

// Where the drive selector and the directory list learn the mounted file
// systems. Tests install their own list; an empty source restores the system.
using DriveSource = std::function<std::vector<DriveInfo>()>;
DriveSource setDriveSource(DriveSource source);

// The mounted file systems whose mount point is a folder, sorted by mount
// point; the root is always there.
std::vector<DriveInfo> mountedDrives();

// The mount point among `drives` that holds `folder` (the longest one that
// is a prefix of it by whole names); "/" when none does.
std::string driveOfFolder(const std::string& folder, const std::vector<DriveInfo>& drives);

}  // namespace pixmoor::fs
