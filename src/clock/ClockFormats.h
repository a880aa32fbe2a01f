#pragma once

#include <string>

namespace horvane {

// The display toggles of the setup dialog that shape the formats, as plain answers: which parts
// are shown and which are long. Filled by the clock window from its settings.
struct FormatToggles {
    bool longWeekday = false;
    bool longMonth = false;
    bool longYear = false;
    bool yearShown = true;
    bool hoursShown = true;
    bool minutesShown = true;
    bool secondsShown = true;
};

// The prepared formats the menu's check marks choose between, and whether Internet time shows
// hundredths of a beat (it does whenever the seconds are shown). It holds no format in force.
struct ClockFormats {
    std::string format24;
    std::string format12;
    std::string usDateFormat;
    std::string altDateFormat;
    bool beatHundredths = false;
};

// Builds the prepared formats from the toggles alone, so that they can be checked without a
// window and the same toggles always give the same formats.
ClockFormats buildFormats(const FormatToggles& toggles);

} // namespace horvane
