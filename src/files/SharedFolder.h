#pragma once

#include <string>

namespace horvane {

// Whether a file was put where it is by another user: it lies in a folder that every user may
// write (such as /tmp) and neither this process's user nor root owns it (a symbolic link
// counts by its own owner). Such a file says nothing this user wrote, so a program run by this
// user, or by root, must not act on it. It only looks at owners and modes.
bool placedByAnotherUser(const std::string& path);

} // namespace horvane
