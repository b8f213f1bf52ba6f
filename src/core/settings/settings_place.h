// Where the settings file lives. Beside the program when it is already there
// or may be made there (build folders and portable copies keep their file);
// otherwise, and always for a program started from the folder it was
// installed into, in the user's configuration folder as the XDG
// base-directory rules name it: a program in /usr/bin started by root could
// write there, but the settings are the user's, not the installation's. The choice is
// a pure rule over what start-up found out, so every case is tested without
// a file system; the two functions after it do the looking and the making.
#pragma once

#include <string>
#include <vector>

namespace pixmoor {

inline constexpr const char* kSettingsFileName = "Pixmoor.Ini";

// What start-up found out about the system, as plain values.
struct SettingsFacts {
    bool fileBesideProgram = false;      // AppDir + "Pixmoor.Ini" exists
    bool programFolderWritable = false;  // a new file may be made in AppDir
    std::string xdgConfigHome;           // $XDG_CONFIG_HOME; empty when unset
    std::string home;                    // $HOME; empty when unset
    bool installedProgram = false;       // AppDir is a folder the program is installed into
};

struct SettingsPlace {
    enum class Kind {
        BesideProgram,  // AppDir + "Pixmoor.Ini"
        ConfigFolder,   // <configuration folder>/pixmoor/Pixmoor.Ini
        Nowhere,        // no configuration folder can be named
    };
    Kind kind = Kind::BesideProgram;
    std::string file;    // the settings file's full path
    std::string folder;  // ConfigFolder: the folder that holds it, ending in '/'
};

// appDir ends in '/', or is empty when the program's folder is not known. A
// relative or empty $XDG_CONFIG_HOME is ignored, as the XDG rules say, and
// $HOME/.config stands in; without an absolute $HOME either, the place is
// Nowhere and file is the one beside the program, which reads as absent, or
// empty without a program folder: then there is no settings file at all.
SettingsPlace settingsPlace(const std::string& appDir, const SettingsFacts& facts);

// The folders the program is installed into ("/usr/bin/", ...), each ending
// in '/': the build's install folder and the package's, as it was built.
const std::vector<std::string>& installFolders();

// The facts for appDir, from the file system and the environment.
SettingsFacts findSettingsFacts(const std::string& appDir);

// Makes a ConfigFolder place's folder (and its parents, mode 0700 as the XDG
// rules ask) when missing. Returns what to tell the user when the settings
// cannot be kept there, else the empty text; a Nowhere without a file (no
// program folder, no home) has nothing to tell and nothing to make. A settings file that exists
// counts as kept even when it is read-only: the user made it so.
std::string prepareSettingsPlace(const SettingsPlace& place);

}  // namespace pixmoor
