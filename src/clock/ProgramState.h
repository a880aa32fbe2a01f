#pragma once

#include <string>

namespace horvane {

// The program's own state: its version, the folder it was started in, and where the bootstrap
// file says the settings file lies. Plain data read and written directly by the windows that
// name files, with the one rule for each file's path. Nothing of what a clock displays is here;
// that is ClockState.
struct ProgramState {
    // The bootstrap file lies in the start folder and names the settings file in one section.
    static constexpr const char* bootstrapFile = "horvane.ini";
    static constexpr const char* bootstrapSection = "Horvane";
    static constexpr const char* bootstrapPathKey = "iniPath";
    static constexpr const char* bootstrapFileKey = "iniFile";

    std::string appVersion;
    std::string startDir;
    std::string iniPath;
    std::string iniFile;
    std::string iniFilePath;
    std::string prevIniPath;
    std::string prevIniFile;

    // Every reader or writer names its file afresh in iniFilePath just before use. The settings
    // file's folder ends in its separator, so nothing is put between folder and name.
    const std::string& nameSettingsFile() {
        iniFilePath = iniPath + iniFile;
        return iniFilePath;
    }
    const std::string& nameBootstrapFile() {
        iniFilePath = startDir + bootstrapFile;
        return iniFilePath;
    }
};

} // namespace horvane
