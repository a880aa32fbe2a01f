#pragma once

#include "clock/Program.h"

namespace horvane {

// The settings file commands of the setup dialog: Save writes every display
// setting, Reset reads them back into the controls, Load chooses another file.
// None of them applies the settings to the clock.
class SettingsFile {
public:
    static void save(Program& program);
    static void reset(Program& program);
    static void load(Program& program);
    // At exit: saves when "Save on Exit" is checked, then always writes that mark.
    static void unload(Program& program);
};

} // namespace horvane
