#pragma once

#include "settings/DateTimeOrder.h"

#include <cstdint>
#include <string>

namespace horvane {

// The state of one clock window, worked out from its settings when they apply: what it displays,
// the formats in force and the prepared ones they are copied from, its Internet-time text and its
// drag. Plain data, the window's own; the settings themselves are ClockSettings.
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

    // Drag state. Positions are pixels relative to the screen or the element.
    std::int16_t mouseButton = 0;
    bool mouseIsDown = false;
    bool clockMoved = false;
    bool dragStarting = false;
    double grabX = 0, grabY = 0;
    double pressX = 0, pressY = 0;
};

} // namespace horvane
