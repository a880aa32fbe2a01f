#pragma once

#include <QString>

namespace horvane {

// The folder the clock keeps its files in: where the account's settings folder lies, and
// entering a folder (made first when missing) before the clock starts. It does not read
// the settings; the clock does that in whatever folder is current.
class SettingsHome {
public:
    // $XDG_CONFIG_HOME/horvane, or ~/.config/horvane when that is unset, empty or relative
    // (the base directory rules say a relative path is to be ignored).
    static QString accountFolder(const QString& xdgConfigHome, const QString& home);
    // The same, from this process's environment.
    static QString accountFolder();

    // Creates `folder` with its parents when missing and makes it the current folder. On
    // failure returns false and says why in `error`.
    static bool enter(const QString& folder, QString& error);
};

} // namespace horvane
