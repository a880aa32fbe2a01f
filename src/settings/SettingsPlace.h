#pragma once

#include <functional>
#include <string>

namespace horvane {

// Where one clock's settings file lies: its folder (ending in its separator) and its name, the
// pair in use before a Load, and who records a new choice in the bootstrap file. Plain data,
// read and written by the commands that name the file.
struct SettingsPlace {
    std::string iniPath;
    std::string iniFile;
    std::string iniFilePath;
    std::string prevIniPath;
    std::string prevIniFile;
    // Called after a Load made another file this clock's settings file; the program writes it
    // into the bootstrap file where it lists this clock. Returns false when that write failed.
    std::function<bool()> recordChoice;

    // Every reader or writer names its file afresh in iniFilePath just before use. The folder
    // ends in its separator, so nothing is put between folder and name.
    const std::string& nameSettingsFile() {
        iniFilePath = iniPath + iniFile;
        return iniFilePath;
    }
    std::string path() const { return iniPath + iniFile; }
    // Names the file at path: its folder, up to and with the last separator, and its name.
    // False, and nothing changed, when path names no file (it is empty or ends in a separator).
    bool setPath(const std::string& path);
};

} // namespace horvane
