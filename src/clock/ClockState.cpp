/*
 * Turns a clock's settings into the state its window shows. formatsOf hands the settings' format
 * toggles to buildFormats, and stateFor copies the prepared formats into the state, then picks the
 * pair in force by the hour and date marks. Every field the settings do not set keeps the value it
 * had in the state passed in.
 */
#include "clock/ClockState.h"

#include "base/NumberText.h"
#include "clock/ClockFormats.h"

namespace horvane {

namespace {

ClockFormats formatsOf(const ClockSettings& s) {
    FormatToggles toggles;
    toggles.longWeekday = s.longWeekday;
    toggles.longMonth = s.longMonth;
    toggles.longYear = s.longYear;
    toggles.yearShown = s.yearShown.on();
    toggles.hoursShown = s.hoursShown.on();
    toggles.minutesShown = s.minutesShown.on();
    toggles.secondsShown = s.secondsShown.on();
    return buildFormats(toggles);
}

} // namespace

ClockState stateFor(const ClockSettings& s, ClockState state) {
    const ClockFormats formats = formatsOf(s);
    state.format24 = formats.format24;
    state.format12 = formats.format12;
    state.usDateFormat = formats.usDateFormat;
    state.altDateFormat = formats.altDateFormat;
    state.beatHundredths = formats.beatHundredths;
    state.timeFormat = s.hourMarks.format() == HourFormat::Hour24 ? state.format24 : state.format12;
    state.dateFormat =
        s.dateMarks.order() == DateOrder::DayMonth ? state.altDateFormat : state.usDateFormat;
    state.dateTimeOrder = s.dateTimeOrder;
    state.displayBoth = s.dateShown.on() && s.timeShown.on();
    // With only one of date and time shown, displayTime follows that choice; with both or neither
    // shown, it keeps its earlier value.
    if (s.dateShown.on() != s.timeShown.on()) {
        state.displayTime = s.timeShown.on();
    }
    state.bmtFollowsZone = !s.bmtOffset.has_value();
    // With no offset given, bmtOffset keeps its earlier value, and bmtFollowsZone is set instead.
    if (s.bmtOffset) {
        state.bmtOffset = static_cast<std::int16_t>(roundHalfEven(*s.bmtOffset));
    }
    state.autoSize = s.autoSize.on();
    state.dragEnabled = s.draggable.on();
    state.caption = s.caption;
    return state;
}

} // namespace horvane
