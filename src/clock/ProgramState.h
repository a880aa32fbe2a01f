#pragma once

#include "base/ProgramVersion.h"

#include <string>

namespace horvane {

// What every clock's dialogs show of the program: its version, as the setup dialog's title and
// the about box write it. Nothing of one clock is here: a clock's settings file is its
// SettingsPlace, what it displays its ClockState.
struct ProgramState {
    std::string appVersion = std::string("v") + programVersion();
};

} // namespace horvane
