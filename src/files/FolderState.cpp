/*
 * Answers questions about paths from stat and access; a failing stat makes isFolder false.
 */
#include "files/FolderState.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace horvane {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool folderIsGone(const std::string& folder) {
    struct stat info {};
    // An empty name answers false, and any stat error but ENOENT, such as EACCES, counts as still
    // there.
    return !folder.empty() && ::stat(folder.c_str(), &info) != 0 && errno == ENOENT;
}

bool mayWrite(const std::string& path, const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

} // namespace horvane
