// The drives: the mounted file systems a user goes to, read from mount
// tables and label folders made here, and the drive of a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/files/drives.h"
#include "support/folder_tree.h"

namespace pixmoor::fs {
namespace {

// Inheriting the folder tree lets each test call at(), makeFolder() and the like directly, and
// gtest builds a new fixture for every test.
class DrivesTest : public ::testing::Test, protected FolderTree {};

TEST_F(DrivesTest, MountedDrivesAreFoldersSortedWithTheRootAlwaysThere)
{
    makeFolder("disk");
    makeFolder("share");
    makeFile("hosts");
    // While this scope lives, mountedDrives() takes its entries from the lambda, so the result
    // does not depend on the machine's own mounts.
    const DriveSourceScope scope([this] {
        return std::vector<DriveInfo>{{at("share"), "server:/export", DriveKind::Network},
                                      {at("disk") + "//", "Data", DriveKind::Fixed},
                                      {at("disk"), "Again", DriveKind::Fixed},  // listed twice: the first stands
                                      {at("hosts"), "", DriveKind::Fixed},     // a file mounted over a file
                                      {at("missing"), "", DriveKind::Fixed},
                                      {"relative", "", DriveKind::Fixed},
                                      {"", "", DriveKind::Fixed}};
    });
    // Seven entries go in and three come out. The root is added although the source lacks it, and
    // "disk//" loses its slashes before duplicates are compared, so "Data" wins over "Again". The
    // file, the missing folder, the relative path and the empty one are dropped.
    EXPECT_EQ(mountedDrives(), (std::vector<DriveInfo>{{"/", "", DriveKind::Fixed},
                                                       {at("disk"), "Data", DriveKind::Fixed},
                                                       {at("share"), "server:/export", DriveKind::Network}}));
}

TEST(MountedDrives, TheSystemsListHoldsTheRootAndOnlyFolders)
{
    // No source is set here, so the real system is read, and only properties that hold on any
    // machine can be checked.
    const std::vector<DriveInfo> drives = mountedDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().mountPoint, "/");
    for (const DriveInfo& drive : drives) {
        EXPECT_TRUE(std::filesystem::is_directory(drive.mountPoint)) << drive.mountPoint;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the mount point begins with /proc.
        EXPECT_NE(drive.mountPoint.rfind("/proc", 0), 0u) << drive.mountPoint;
    }
}

TEST(DriveOfFolder, TheLongestMountPointThatHoldsItByWholeNames)
{
    const std::vector<DriveInfo> drives{{"/", "", DriveKind::Fixed},
                                        {"/mnt/data", "", DriveKind::Fixed},
                                        {"/mnt/data/deep", "", DriveKind::Fixed},
                                        {"/media/usb", "", DriveKind::Removable}};
    // "/mnt/database" begins with the letters of "/mnt/data" but goes on without a slash, so it
    // belongs to the root. "/mnt/data/deep/y" lies under three mount points and takes the longest.
    // An empty folder name also gives the root.
    const std::map<std::string, std::string> cases{
        {"/mnt/data", "/mnt/data"},           {"/mnt/data/x", "/mnt/data"},
        {"/mnt/data/deep/y", "/mnt/data/deep"}, {"/mnt/database", "/"},
        {"/media/usb", "/media/usb"},         {"/home", "/"},
        {"/", "/"},                           {"", "/"},
    };
    for (const auto& [folder, drive] : cases)
        EXPECT_EQ(driveOfFolder(folder, drives), drive) << folder;
}

TEST(MountTable, FileSystemsAUserGoesToWithTheirKindsAndLabels)
{
    // The number of optional fields such as "shared:1" varies, so the type and source have to be
    // found after the lone "-". "\040" is an octal escape for a space, in mount points and sources
    // alike. "/running" must stay although it begins with the letters of "/run", and the row cut
    // off after its "-" must be skipped.
    const std::string table =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw\n"
        "23 27 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw\n"
        "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
        "1 0 0:1 / / rw - rootfs rootfs rw\n"
        "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "28 27 8:17 / /mnt/my\\040disk rw master:2 - ext4 /dev/sdb1 rw\n"
        "29 27 0:40 / /mnt/share rw - nfs4 server:/export\\040all rw\n"
        "30 27 11:0 / /media/cd rw - iso9660 /dev/sr0 ro\n"
        "31 27 8:33 / /media/usb rw - vfat /dev/sdc1 rw\n"
        "32 27 0:41 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "37 27 0:46 / /run rw - tmpfs tmpfs rw\n"
        "38 37 0:47 / /run/lock rw - tmpfs tmpfs rw\n"
        "39 37 8:49 / /run/media/me/USB\\040STICK rw - vfat /dev/sdd1 rw\n"
        "40 27 0:48 / /running rw - ext4 /dev/sdf1 rw\n"
        "33 27 0:42 / /var/run/x rw - tmpfs tmpfs rw\n"
        "34 27 0:43 / /mnt/my\\040disk rw - xfs /dev/sdd1 rw\n"  // mounted over the one before
        "garbage\n"
        "35 27 0:44 / relative rw - ext4 /dev/sde rw\n"
        "36 27 0:45 / /mnt/cut rw -\n";
    // Records the order of the label lookups. /dev/sdb1 is asked for although a later row replaces
    // its mount, and /dev/sdd1 comes last, from that replacing row. The devices of the two
    // removable drives are not expected in the list.
    std::vector<std::string> asked;
    const auto labelOf = [&](const std::string& device) {
        asked.push_back(device);
        return device == "/dev/vda" ? std::string("System") : std::string();
    };
    // Drives keep the order of the table, not a sorted one, and the xfs row takes the second
    // place, where the mount it covers stood. For the root, the ext4 row counts and the rootfs row
    // does not.
    EXPECT_EQ(parseMountTable(table, labelOf),
              (std::vector<DriveInfo>{{"/", "System", DriveKind::Fixed},
                                      {"/mnt/my disk", "", DriveKind::Fixed},
                                      {"/mnt/share", "server:/export all", DriveKind::Network},
                                      {"/media/cd", "", DriveKind::CdRom},
                                      {"/media/usb", "", DriveKind::Removable},
                                      {"/run/media/me/USB STICK", "", DriveKind::Removable},
                                      {"/running", "", DriveKind::Fixed}}));
    // Labels are looked up for local devices only.
    EXPECT_EQ(asked, (std::vector<std::string>{"/dev/vda", "/dev/sdb1", "/dev/sr0", "/dev/sdf1", "/dev/sdd1"}));
}

TEST_F(DrivesTest, AVolumeLabelIsTheNameOfTheLinkThatLeadsToTheDevice)
{
    // Ordinary files can serve as devices, because a label is found by where its link leads. The
    // targets are relative to the label folder, so "../sda1" is the file beside it.
    makeFolder("by-label");
    makeFile("sda1");
    makeFile("sdb1");
    makeLink("../sda1", "by-label/My\\x20Disk\\x2fA");
    makeLink("../sdb1", "by-label/Other");
    makeLink("../gone", "by-label/Gone");
    // "\x20" in the link's name becomes a space and "\x2f" a slash, which a file name could not
    // hold itself.
    EXPECT_EQ(volumeLabel(at("sda1"), at("by-label")), "My Disk/A");
    EXPECT_EQ(volumeLabel(at("sdb1"), at("by-label")), "Other");
    // A device that no link leads to and a label folder that does not exist both give an empty
    // label rather than an error, and the dangling link "Gone" does not disturb the search.
    EXPECT_EQ(volumeLabel(at("missing"), at("by-label")), "");
    EXPECT_EQ(volumeLabel(at("sda1"), at("no-such-folder")), "");
}

}  // namespace
}  // namespace pixmoor::fs
