/*
 * The owner comes from lstat, so a symbolic link is judged by itself; writability comes from the
 * folder holding it.
 */
#include "files/SharedFolder.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace horvane {

bool placedByAnotherUser(const std::string& path) {
    struct stat file {};
    if (::lstat(path.c_str(), &file) != 0) {
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    struct stat folder {};
    // A bare name's parent is empty, so the current folder is checked.
    if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) {
        return false;
    }
    return (folder.st_mode & S_IWOTH) != 0 && file.st_uid != ::geteuid() && file.st_uid != 0;
}

} // namespace horvane
