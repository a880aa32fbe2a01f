/*
 * Builds the clock's time and date format strings from the display toggles. Each hidden part drops
 * its token together with the separator next to it, and the rest are joined in a fixed order.
 */
#include "clock/ClockFormats.h"

namespace horvane {

ClockFormats buildFormats(const FormatToggles& toggles) {
    std::string secondToken = "ss";
    std::string minuteToken = "mm";
    std::string hourToken = "hh";
    std::string hourSep = ":";
    std::string minuteSep = ":";
    const std::string weekdaySep = toggles.longWeekday ? ", " : "";
    const std::string weekdayToken = toggles.longWeekday ? "dddd" : "";
    const std::string dayToken = "dd";
    const std::string dayMonthSep = toggles.longMonth ? " " : ".";
    std::string yearSep = toggles.longMonth ? ", " : ".";
    const std::string monthToken = toggles.longMonth ? "mmmm" : "mm";
    std::string yearToken = toggles.longYear ? "yyyy" : "yy";
    if (!toggles.yearShown) {
        yearToken.clear();
        yearSep.clear();
    }
    if (!toggles.hoursShown) {
        hourToken.clear();
        hourSep.clear();
    }
    if (!toggles.minutesShown) {
        minuteToken.clear();
        minuteSep.clear();
    }
    // The separator before the seconds goes with them.
    if (!toggles.secondsShown) {
        secondToken.clear();
        minuteSep.clear();
    }
    // With neither minutes nor seconds the hour stands alone: "hh" rather than "hh:".
    if (!toggles.minutesShown && !toggles.secondsShown) {
        hourSep.clear();
    }
    ClockFormats formats;
    formats.format24 = hourToken + hourSep + minuteToken + minuteSep + secondToken;
    // The 12-hour format is the 24-hour one plus a marker, so hiding parts affects both alike.
    formats.format12 = formats.format24 + " am/pm";
    // Defaults give "dd.mm.yy"; a long weekday, month and year give "dddd, dd mmmm, yyyy".
    formats.altDateFormat =
        weekdayToken + weekdaySep + dayToken + dayMonthSep + monthToken + yearSep + yearToken;
    // Only day and month swap places: "mm.dd.yy" by default.
    formats.usDateFormat =
        weekdayToken + weekdaySep + monthToken + dayMonthSep + dayToken + yearSep + yearToken;
    formats.beatHundredths = !secondToken.empty();
    return formats;
}

} // namespace horvane
