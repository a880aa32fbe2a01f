#pragma once

#include "clock/ClockState.h"
#include "clock/ProgramState.h"

namespace horvane {

class Platform;
class frmHorvane;
class frmSetup;
class SettingsStore;
class frmNTPSetup;

// What every window of the program shares: the platform, the program's own state, the clock's
// state and the single instance of each long-lived window. The clock window creates the
// two dialogs during its load and fills in their places here.
struct Program {
    explicit Program(Platform& p) : platform(p) {}
    Platform& platform;
    ProgramState state;
    ClockState clock;
    frmHorvane* horvane = nullptr;
    frmSetup* setup = nullptr;
    // The same dialog as the store the settings file commands read into and write from.
    SettingsStore* settings = nullptr;
    frmNTPSetup* ntpSetup = nullptr;
};

} // namespace horvane
