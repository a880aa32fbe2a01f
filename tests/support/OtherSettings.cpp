/*
 * Fills a ClockSettings field by field with fixed values and returns it, taking only the picture
 * path from the caller. A field given no line here keeps whatever a default-made ClockSettings
 * holds. None of the values depend on one another, so the lines may stand in any order.
 */
#include "support/OtherSettings.h"

namespace horvane {

ClockSettings everySettingChanged(const std::string& picture) {
    ClockSettings s;
    s.timeZone = "Asia/Tokyo";
    s.width = 120;
    s.height = 30;
    s.left = 12.5;
    s.top = -3;
    s.border = 2;
    s.dateShown = true;
    s.dayShown = false;
    s.monthShown = false;
    s.yearShown = false;
    s.timeShown = false;
    s.secondsShown = false;
    s.minutesShown = false;
    s.hoursShown = false;
    s.longWeekday = true;
    s.longMonth = true;
    s.longYear = true;
    s.draggable = false;
    s.autoSize = true;
    s.bmtOffset = 5;
    s.alignment = Alignment::Left;
    s.dateTimeOrder = DateTimeOrder::TimeAboveDate;
    s.backColour = 0x123456;
    s.borderColour = 0xFFFFFF;
    s.textColour = 1;
    // The caller's text is stored as given, with no check that such a file exists.
    s.picturePath = picture;
    s.font = {"Courier New", false, true, 20};
    s.hourMarks = HourMarks::of(HourFormat::Hour12);
    s.dateMarks = DateMarks::of(DateOrder::MonthDay);
    s.stackingMarks = StackingMarks::of(Stacking::OnBottom);
    s.internetTime = true;
    s.saveOnExit = true;
    s.seeThrough = true;
    s.shadow = true;
    s.opacity = 55;
    s.clickThrough = true;
    s.caption = "Tokyo";
    return s;
}

} // namespace horvane
