// Reading and writing one entry of an INI-style profile file, the way the
// Windows profile functions do, so that a settings file written on Windows
// reads the same here. Names and values are byte strings.
//
// File layout as read:
// - CR LF, LF, a lone CR and CR CR LF (a file passed twice through a
//   text-mode copy) each end one line, so no CR is ever part of a name or a
//   value. A UTF-8 byte-order mark at the start of the file is skipped.
// - A line whose first non-blank byte is '[' starts a section when it holds
//   a ']': the name runs to the last ']' ("[d]]" is section "d]"). Without
//   a ']' it starts no section and is no key either; the section before it
//   goes on. Keys before the first section belong to none and are never
//   found.
// - A line whose first non-blank byte is ';' or '#' is a comment. Any other
//   line with an '=' is a key: the name is what comes before the first '=',
//   the value everything after it. A line without '=' is neither.
// - Section and key names compare ignoring ASCII letter case and the blanks
//   (spaces and tabs) around them; blanks inside a name count.
// - A value loses the blanks around it, then one pair of matching quotes
//   ("..." or '...') around the whole of it. There are no inline comments.
// - Only the first section of a name is searched, and of its keys the first
//   of a name is the one read and the one a write changes.
//
// Every text argument is taken as the C string it stands for: up to its first
// NUL, then cut to kProfileTextMax bytes. The file name is not cut: a cut
// path would name some other file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor {

// The most bytes a section, key, default text or value holds.
inline constexpr std::size_t kProfileTextMax = 255;

// Profile files are small. A larger file is not one of ours: it reads as if
// absent (the default) and is never rewritten, so nothing is loaded or copied
// without bound.
inline constexpr std::size_t kProfileFileMax = 4u << 20;

// The value of section/key in the bytes of a profile file, or nothing when the
// section or key is absent. A key with an empty or all-blank value gives the
// empty text. The result is cut to kProfileTextMax bytes and at its first NUL.
std::optional<std::string> findProfileValue(std::string_view content, std::string_view section,
                                            std::string_view key);

// The bytes of a profile file after setting section/key to value, or nothing
// when the entry cannot be stored so that it reads back: a line break (CR or
// LF) in section, key or value; an '=' in the key, or a key that would start
// with ';', '#' or '['. Only the bytes of the one entry change: an existing
// value is replaced where it stands; a new key goes after the last key of the
// first section of that name; a new section goes at the end. Every line keeps
// its own line end; added lines end as the file's first line does (LF when it
// has none). A value that starts or ends with a blank or a quote is written
// in double quotes, so that every value without a line break reads back
// exactly.
std::optional<std::string> setProfileValue(std::string_view content, std::string_view section,
                                           std::string_view key, std::string_view value);

// Stands in for the Windows GetPrivateProfileString: the value of section/key
// in file, or defaultText (less its trailing blanks) when the file, section or
// key is absent, or the file cannot be read or exceeds kProfileFileMax.
// Never creates the file. At most kProfileTextMax bytes.
std::string readProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultText);

// Stands in for the Windows WritePrivateProfileString: sets section/key to
// value in file, creating the file, section and key as needed. True only when
// the whole new content was written; every refusal reports false and leaves
// the file as it was. When the folder may be written and the new file can keep
// the old one's owner and group, the file is replaced whole through a
// temporary file in the same folder, renamed over it, keeping its permissions.
// Otherwise (its folder may not be written, or the file belongs to another
// user) it is rewritten in place: from the first byte that changes, then cut
// to its length and flushed; a failure on the way puts the old bytes and
// length back. A symbolic link is written through to its target. Refused: the
// entries setProfileValue refuses; a file that is not a regular file, cannot
// be read, or exceeds kProfileFileMax; a file, or a new file's folder, that
// may not be written (see write_access.h for the rule). The file is read and
// replaced as file_replacement.h describes.
bool writeProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

// The keys of one section of a profile file, read in one pass over it, for a
// caller that wants many of them: each reads exactly as findProfileValue and
// readProfileString would read it from the same bytes.
class ProfileSection {
public:
    // As findProfileValue(content, section, key).
    std::optional<std::string> find(std::string_view key) const;
    // As readProfileString(file, section, key, defaultText).
    std::string read(std::string_view key, std::string_view defaultText) const;
    // The bytes of the file it was read from: 0 for a file that is absent or
    // reads as absent.
    std::size_t fileSize() const { return content_.size(); }

private:
    friend ProfileSection findProfileSection(std::string content, std::string_view section);

    struct Key {
        std::size_t nameBegin, nameSize;    // the trimmed name in content_
        std::size_t valueBegin, valueSize;  // the trimmed value, quotes included
    };
    std::string_view nameOf(const Key& k) const { return std::string_view(content_).substr(k.nameBegin, k.nameSize); }

    std::string content_;
    std::vector<Key> keys_;  // by name, letter case ignored; the first in the file of each name
};

// The section of that name in the bytes of a profile file. Memory: the bytes
// and four numbers per key line of the section.
ProfileSection findProfileSection(std::string content, std::string_view section);

// The section of that name in file, read once; empty, with fileSize() 0, when
// the file is absent or cannot be read or exceeds kProfileFileMax.
ProfileSection readProfileSection(const std::string& file, std::string_view section);

}  // namespace pixmoor
