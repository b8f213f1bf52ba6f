// Reading a small file whole and replacing its content on disk so that a
// failure at any point leaves it as it was. The settings file is read and
// written through these; what the bytes mean is profile_file.h's business.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace pixmoor {

enum class FileRead { Ok, Absent, Refused };

// Reads the regular file at path whole into content when it holds at most
// maxBytes, and its stat into st. Absent: there is no such file. Refused:
// anything else that is not such a file read whole (not a regular file, too
// large, grown past maxBytes while read, a read error); content is then
// empty.
FileRead readSmallFile(const std::string& path, std::size_t maxBytes, std::string& content, struct stat& st);

// The file a write of `file` goes to: the file itself, or the target of the
// symbolic link it is (renaming over the link would replace the link);
// nothing for a link whose target cannot be named.
std::optional<std::string> writeTarget(const std::string& file);

// Makes bytes the content of target. `old` is target's stat when it exists,
// null when it does not. Where target's folder may be written (and its
// sticky bit does not keep the file from this user), the bytes go to a new
// file beside it, which takes the old mode and, where allowed, the old owner,
// and is renamed over it. Otherwise an existing file is rewritten in place:
// the whole content in one write from the start, then cut to its length and
// flushed; room for a longer content is taken first, so a full disk refuses
// before a byte changes. True only when the whole content was written.
bool replaceFileContent(const std::string& target, std::string_view bytes, const struct stat* old);

}  // namespace pixmoor
