#pragma once

#include "settings/ClockSettings.h"

namespace horvane {

// The parts of a clock's settings that are compared or put back together. Every setting is one
// row of a single table, which the build holds to the fields of ClockSettings, so that a setting
// added later cannot be left out of a part without a word: its row says which parts it is in,
// none as well.
enum class SettingsPart : unsigned {
    // Border, width and height: what a refused layout puts back, keeping the place.
    BorderAndSize = 1,
    // The window's size, place and border, and whether it sizes itself: put back whole when a
    // layout cannot be taken even with the border and size in force.
    Layout = 2,
    // What the clock's text measures at, which sizes a clock that sizes itself.
    Measure = 4,
    // What the clock's text reads: the pieces and formats it shows, in which zone and order.
    Text = 8,
};

constexpr SettingsPart operator|(SettingsPart a, SettingsPart b) {
    return static_cast<SettingsPart>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Whether a and b hold the same for every setting in any of parts (a menu's pair of marks counts
// by the choice it makes).
bool sameIn(SettingsPart parts, const ClockSettings& a, const ClockSettings& b);

// Puts every setting in any of parts from into to.
void putBack(SettingsPart parts, ClockSettings& to, const ClockSettings& from);

} // namespace horvane
