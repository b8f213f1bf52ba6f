// Folders as the folder chooser and the start-up see them, in byte strings:
// the executable's path, the working folder and entering a folder, the
// listing of a folder in alphabetical order, and the file masks. The mounted
// file systems that stand in for drives are in drives.h. Names are never
// decoded here; what goes back to the system is the bytes the system gave.
#pragma once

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

// Makes `folder` and the folders above it that are missing, as mkdir -p
// does, each with `mode`; 0, or the system's error number for the first that
// cannot be made or for a path that ends in something else than a folder.
int makeFolders(const std::string& folder, unsigned mode);

// `path` as a whole path: one that does not begin at the root is taken
// from the working folder (an empty one names the working folder itself,
// ending in a separator).
std::string absolutePath(const std::string& path);

// The folder that holds the last name of `path`: "/" for a name at the
// root, "." for a name with no folder.
std::string folderOfPath(const std::string& path);
// The last name of `path`: all of it when it has no folder.
std::string nameOfPath(const std::string& path);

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

}  // namespace pixmoor::fs
