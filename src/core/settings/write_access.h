// Whether the process may write a file or make files in a folder, asked the
// same way by everything that writes the settings.
#pragma once

#include <string>

#include <sys/stat.h>

namespace pixmoor {

// 0 when the process may write `path` in the way `how` asks (W_OK for a
// file, W_OK | X_OK for a folder to make files in), else the reason as an
// errno value. `st` is the path's stat. The mode must grant writing to
// someone as well: that is what refuses a read-only file or folder to root,
// whom access() lets write anything, so that read-only means read-only for
// every user.
int writeRefusal(const std::string& path, const struct stat& st, int how);

// 0 when the process may make files in `folder`, else the reason as an errno
// value: the stat's, ENOTDIR for what is no folder, or writeRefusal's. `st`,
// when given, receives the folder's stat for a caller that asks more of it.
int folderWriteRefusal(const std::string& folder, struct stat* st = nullptr);

}  // namespace pixmoor
