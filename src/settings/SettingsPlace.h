#pragma once

#include <string>

namespace horvane {

// Where one clock's settings file lies: its folder (ending in its separator) and its name, and the
// pair in use before a Load. Plain data, read and written by the commands that name the file.
struct SettingsPlace {
    std::string iniPath;
    std::string iniFile;
    std::string iniFilePath;
    std::string prevIniPath;
    std::string prevIniFile;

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
