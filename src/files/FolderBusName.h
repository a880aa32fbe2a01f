#pragma once

#include <string>

namespace horvane {

// The session bus name of the program serving a folder. The folder the menu entry runs in is
// served under the application ID, as the desktop expects of it; any other under the application
// ID, ".Folder_" and the folder's device and inode in hexadecimal ("Folder_fd01_2a3b4c"): the
// folder as its lock sees it, so that every path that reaches it (a link, a bind mount, another
// spelling) names the one program that holds the lock. A folder that is not there yet is named by
// a hash of its spelling. It neither owns nor asks for the name.
class FolderBusName {
public:
    static constexpr const char* applicationId = "io.github.horvane.horvane";

    static std::string of(const std::string& folder, const std::string& menuFolder);
};

} // namespace horvane
