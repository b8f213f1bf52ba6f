// The mounted file systems that stand in for drives, in byte strings: the
// mount table read as the drive selector lists it, volume labels, and the
// drive that holds a folder. Tests put a list of their own in place of the
// system's.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::fs {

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
// /var/run, /var/lock, and "rootfs") and the run-time state under /run
// (but /run/media, where removable media go) are left out. A mount point listed twice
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
