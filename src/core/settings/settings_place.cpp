// The settings file's place: the rule, and the looking and making around it.
#include "core/settings/settings_place.h"
#include "core/files/folders.h"
#include "core/settings/write_access.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <string_view>
#include <system_error>

namespace pixmoor {

namespace {

// Looks at the first byte only. Empty text counts as not absolute, so an unset variable and a
// relative one fail the same test.
bool absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The folder must not be empty, since back() on an empty string is undefined. Each caller passes
// only text that absolute() has accepted.
std::string withSeparator(std::string folder)
{
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

// The same folder, also when reached through links (/bin and /usr/bin on a
// merged /usr).
bool sameFolder(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    // An inode number repeats across file systems, so it names a folder only together with its
    // device. When either stat fails the answer is false, so a folder that does not exist matches
    // by its spelling alone.
    struct stat x {}, y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

std::string cannotKeep(const std::string& folder, const char* what, int reason)
{
    return "Pixmoor cannot keep its settings: the folder " + folder + " cannot be " + what + " (" +
           std::system_category().message(reason) + "). Changes to them will be lost when Pixmoor ends.";
}

}  // namespace

SettingsPlace settingsPlace(const std::string& appDir, const SettingsFacts& facts)
{
    // Without the program's folder there is no file beside it: a bare name
    // would be taken in whatever the working folder is.
    const std::string beside = appDir.empty() ? std::string() : appDir + kSettingsFileName;
    // A file already beside the program wins even for an installed program or a folder that may
    // not be written. The other two facts only decide whether a new file may be started there.
    if (!beside.empty() && (facts.fileBesideProgram || (facts.programFolderWritable && !facts.installedProgram)))
        return {SettingsPlace::Kind::BesideProgram, beside, {}};
    std::string base;
    if (absolute(facts.xdgConfigHome))
        base = withSeparator(facts.xdgConfigHome);
    else if (absolute(facts.home))
        base = withSeparator(facts.home) + ".config/";
    else
        return {SettingsPlace::Kind::Nowhere, beside, {}};
    // With xdgConfigHome "/cfg" the folder is "/cfg/pixmoor/"; with only home "/home/u" it is
    // "/home/u/.config/pixmoor/".
    const std::string folder = base + "pixmoor/";
    return {SettingsPlace::Kind::ConfigFolder, folder + kSettingsFileName, folder};
}

const std::vector<std::string>& installFolders()
{
    // Built on the first call and kept, so the returned reference stays valid. Without
    // PIXMOOR_INSTALL_FOLDERS the list is empty and no program counts as installed.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> out;
#ifdef PIXMOOR_INSTALL_FOLDERS
        // ':'-separated, as the build names them.
        std::string_view all = PIXMOOR_INSTALL_FOLDERS;
        // "/usr/bin:opt:/a/" gives "/usr/bin/" and "/a/"; the relative piece is dropped. The last
        // piece has no ':' after it and must empty the view by hand: npos + 1 wraps to 0, which
        // would take the same piece again without end.
        while (!all.empty()) {
            const std::size_t end = all.find(':');
            const std::string_view one = all.substr(0, end);
            if (absolute(std::string(one)))
                out.push_back(withSeparator(std::string(one)));
            all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
        }
#endif
        return out;
    }();
    return folders;
}

SettingsFacts findSettingsFacts(const std::string& appDir)
{
    SettingsFacts facts;
    if (!appDir.empty()) {
        struct stat st {};
        // Whatever stat finds under the name counts, whether or not it can be read.
        facts.fileBesideProgram = ::stat((appDir + kSettingsFileName).c_str(), &st) == 0;
        facts.programFolderWritable = folderWriteRefusal(appDir) == 0;
        for (const std::string& folder : installFolders())
            facts.installedProgram = facts.installedProgram || sameFolder(appDir, folder);
    }
    // getenv returns null for an unset variable, which must not be assigned to a string. Unset and
    // empty therefore both leave the text empty.
    if (const char* value = std::getenv("XDG_CONFIG_HOME"))
        facts.xdgConfigHome = value;
    if (const char* value = std::getenv("HOME"))
        facts.home = value;
    return facts;
}

std::string prepareSettingsPlace(const SettingsPlace& place)
{
    switch (place.kind) {
    case SettingsPlace::Kind::BesideProgram:
        return {};
    case SettingsPlace::Kind::Nowhere:
        if (place.file.empty())
            return {};
        return "Pixmoor cannot keep its settings: neither XDG_CONFIG_HOME nor HOME names a folder for them. "
               "Changes to them will be lost when Pixmoor ends.";
    case SettingsPlace::Kind::ConfigFolder:
        break;
    }
    struct stat st {};
    if (::stat(place.file.c_str(), &st) == 0)
        return {};
    // Makes the folder before asking about writing, since the question needs a folder to look at.
    // One that was already there can still be refused below.
    if (const int refused = fs::makeFolders(place.folder, 0700))
        return cannotKeep(place.folder, "created", refused);
    // Asked as the profile writer asks it.
    if (const int refused = folderWriteRefusal(place.folder))
        return cannotKeep(place.folder, "written", refused);
    return {};
}

}  // namespace pixmoor
