#pragma once

#include <string>

namespace horvane {

// The program's own state: its version and the folder it was started in, which holds the
// bootstrap file. Nothing of one clock is here: a clock's settings file is its SettingsPlace,
// what it displays its ClockState.
struct ProgramState {
    // The bootstrap file lies in the start folder. Its first section names the first clock's
    // settings file; the clocks added later are listed in a second one.
    static constexpr const char* bootstrapFile = "horvane.ini";
    static constexpr const char* bootstrapSection = "Horvane";
    static constexpr const char* bootstrapPathKey = "iniPath";
    static constexpr const char* bootstrapFileKey = "iniFile";
    static constexpr const char* clocksSection = "Clocks";
    static constexpr const char* clockKeyPrefix = "Clock";

    std::string appVersion;
    std::string startDir;

    std::string bootstrapPath() const { return startDir + bootstrapFile; }
};

} // namespace horvane
