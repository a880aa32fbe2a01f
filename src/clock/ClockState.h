#pragma once

#include "settings/ClockSettings.h"
#include "settings/DateTimeOrder.h"

#include <cstdint>
#include <string>

namespace horvane {

// The state of one clock window, worked out from its settings when they apply: what it displays,
// the formats in force and the prepared ones they are copied from, and its Internet-time text.
// Plain data, the window's own; the settings themselves are ClockSettings, and the drag is
// ClockMouse's.
struct ClockState {
    // Display state.
    bool displayTime = false;
    bool displayBoth = false;
    DateTimeOrder dateTimeOrder = DateTimeOrder::DateThenTime;
    std::int16_t bmtOffset = 0;
    // No offset was given (automatic): Internet time is worked out from the moment itself, as if
    // the offset followed the clock's zone, daylight saving and half hours included.
    bool bmtFollowsZone = false;
    bool autoSize = false;
    bool dragEnabled = false;
    // Shown before the text, a blank between; empty for none.
    std::string caption;

    // Formats in force and the prepared ones they are copied from.
    std::string dateFormat;
    std::string timeFormat;
    std::string format24;
    std::string format12;
    std::string usDateFormat;
    std::string altDateFormat;
    // Internet time shows hundredths of a beat while the seconds are shown.
    bool beatHundredths = false;

    // Internet time.
    std::string iTimeBeats;
    std::string iTimeDate;
};

// The formats, display choice, order and offset a clock shows settings with; everything else of
// the state stays as in before.
ClockState stateFor(const ClockSettings& settings, ClockState before);

} // namespace horvane
