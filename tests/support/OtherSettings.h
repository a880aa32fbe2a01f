#pragma once

#include "settings/ClockSettings.h"

#include <string>

namespace horvane {

// Settings with every value other than its default, naming picture as the background. The names
// of the stored settings come from the settings table, but their other values cannot, so a new
// setting needs its line here; the tests that use this name a setting it missed.
ClockSettings everySettingChanged(const std::string& picture);

} // namespace horvane
