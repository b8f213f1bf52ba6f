// Whether the process may write a path.
#include "core/settings/write_access.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pixmoor {

// Answers whether a path may be written with 0 or an errno value; the folder check takes the stat
// once and hands it on.
int writeRefusal(const std::string& path, const struct stat& st, int how)
{
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    // AT_EACCESS asks for the effective user and group, not the real ones.
    return ::faccessat(AT_FDCWD, path.c_str(), how, AT_EACCESS) == 0 ? 0 : errno;
}

int folderWriteRefusal(const std::string& folder, struct stat* st)
{
    struct stat own {};
    struct stat& found = st ? *st : own;
    if (::stat(folder.c_str(), &found) != 0)
        return errno;
    return S_ISDIR(found.st_mode) ? writeRefusal(folder, found, W_OK | X_OK) : ENOTDIR;
}

}  // namespace pixmoor
