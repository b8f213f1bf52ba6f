// File addresses for paths that are bytes. A path goes to other programs (a
// file manager, the desktop's opener, a drop target) as a file:// URL whose
// percent-encoding carries every byte of it, so a name that is not UTF-8, or
// that holds blanks, quotes or line breaks, arrives as exactly that file.
#pragma once

#include <QUrl>

#include <optional>
#include <string>

namespace pixmoor {

// The file:// URL of an absolute path. Unreserved ASCII and '/' stand as
// they are; every other byte is percent-encoded.
QUrl fileUrl(const std::string& path);

// The path a local file URL names, as bytes; nothing for any other URL.
std::optional<std::string> localPathOfUrl(const QUrl& url);

}  // namespace pixmoor
