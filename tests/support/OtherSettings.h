#pragma once

#include "settings/SettingsStore.h"

#include <string>

namespace horvane {

// Gives every stored setting a value other than its default and redraws the labels and size
// boxes that show them, as the setup dialog does. The picture is only named: loading it is the
// caller's. The names of the stored settings come from the settings table, but their other values
// cannot, so a new setting needs its line here; the tests that use this name a setting it missed.
void giveEverySettingAnotherValue(SettingsStore& s, const std::string& picture);

} // namespace horvane
