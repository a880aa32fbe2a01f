#pragma once

#include <string>

namespace horvane {

// The folder the clock keeps its files in: where the account's settings folder lies, and
// entering a folder (made first when missing) before the clock starts. It does not read
// the settings; the clock does that in whatever folder is current. Folders are named by their
// bytes, as the environment and the command line give them, whether or not they are UTF-8.
class SettingsHome {
public:
    // $XDG_CONFIG_HOME/horvane, or ~/.config/horvane when that is unset, empty or relative
    // (the base directory rules say a relative path is to be ignored).
    static std::string accountFolder(const std::string& xdgConfigHome, const std::string& home);
    // The same, from this process's environment.
    static std::string accountFolder();

    // Creates `folder` with its parents when missing and makes it the current folder. On
    // failure returns false and says why in `error`, naming the folder readably.
    static bool enter(const std::string& folder, std::string& error);
};

} // namespace horvane
