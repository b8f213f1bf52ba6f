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
// null when it does not, and oldBytes its content as read with that stat
// (empty for no file). True only when the whole content was written; on
// false, target holds its old bytes, length, owner and mode as they were.
// - Replaced: where target's folder may be written and the new file can
//   belong to the old one's owner and group (this process is root or owns
//   it, and may give it that group), the bytes go to a new file beside it,
//   which takes the old mode, owner and group and is renamed over it. A
//   sticky folder's rule is kept that way too: only the file's owner may
//   replace it.
// - In place: otherwise an existing file, which the caller has found
//   writable, is rewritten where it is: so a file of another user keeps its
//   owner, and its owner's next write still goes. It must still be the file
//   that was read, of the length read. Room for a longer content is taken
//   first, so a full disk refuses before a byte changes; the bytes before
//   the first that differs are left alone, the rest written from there, the
//   file cut to its new length and flushed. Should any of that fail (an I/O
//   error, a quota, a file-size limit), the old bytes from that first
//   difference and the old length are put back before it reports false.
bool replaceFileContent(const std::string& target, std::string_view bytes, const struct stat* old,
                        std::string_view oldBytes);

}  // namespace pixmoor
