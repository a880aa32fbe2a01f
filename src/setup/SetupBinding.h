#pragma once

#include "settings/ClockSettings.h"

namespace horvane {

class SetupControls;

// How the setup dialog's controls show a clock's settings and read them back: a table of one row
// per setting of ClockSettings, which the build holds to the number of its fields, so that a
// setting added later fails the build until the dialog shows it (or carries it, for one the menu
// chooses).

// Shows settings in the controls, with the captions and colours that follow from them.
void showInControls(SetupControls& controls, const ClockSettings& settings);
// The settings the controls show, with those the dialog carries.
ClockSettings readFromControls(const SetupControls& controls);

} // namespace horvane
