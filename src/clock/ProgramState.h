#pragma once

#include <string>

namespace horvane {

// The program's own state: its version, the folder it was started in, and where the bootstrap
// file says the settings file lies. Plain data read and written directly by the windows that
// name files. Nothing of what a clock displays is here; that is ClockState.
struct ProgramState {
    std::string appVersion;
    std::string startDir;
    std::string iniPath;
    std::string iniFile;
    std::string iniFilePath;
    std::string prevIniPath;
    std::string prevIniFile;
};

} // namespace horvane
