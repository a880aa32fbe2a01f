#pragma once

#include "base/Types.h"
#include "settings/CheckMark.h"
#include "settings/DateTimeOrder.h"
#include "settings/MenuMarks.h"

#include <cstddef>
#include <optional>
#include <string>

namespace horvane {

// Below a tenth a clock is all but invisible, and one that cannot be seen cannot be found again.
constexpr int minOpacity = 10;
constexpr int maxOpacity = 100;
// A city's name or a short label: longer ones would outgrow the clock they name.
constexpr std::size_t maxCaptionLength = 64;

// The settings of one clock as plain values, each at its default: what the settings file stores,
// the setup dialog shows and the clock window applies. It holds no behaviour: a layout or offset
// the window cannot take is representable, so that its checks (checkSettings in SettingsFaults)
// can tell the user and put the one in force back. Check boxes and the menu's pairs of marks are
// held as the file and the dialog hold them (a greyed box, both marks of a pair), so that nothing
// the user wrote is lost; CheckMark and MenuMarks say how the clock counts them. Positions and
// sizes are pixels; a layout number or BMT offset whose text holds no number is NaN, refused as a
// value out of range is.
struct ClockSettings {
    // Layout.
    double width = 75;
    double height = 19;
    double left = 400;
    double top = 0;
    double border = 1;

    // What the clock shows. Day and month are always shown; the file keeps their marks anyway.
    SwitchMark dateShown = false;
    SwitchMark timeShown = true;
    PieceMark dayShown = true;
    PieceMark monthShown = true;
    PieceMark yearShown = true;
    PieceMark secondsShown = true;
    PieceMark minutesShown = true;
    PieceMark hoursShown = true;
    bool longWeekday = false;
    bool longMonth = false;
    bool longYear = false;
    SwitchMark draggable = true;
    SwitchMark autoSize = false;
    // Hours of local time off the BMT line, as typed; none means automatic: Internet time is
    // then worked out from the moment itself, right in every zone.
    std::optional<double> bmtOffset;

    // Looks.
    Alignment alignment = Alignment::Center;
    DateTimeOrder dateTimeOrder = DateTimeOrder::DateThenTime;
    Colour backColour = 0;
    Colour borderColour = 0x004E3E2E;
    Colour textColour = 0x00816850;
    // The background picture's file; empty for none.
    std::string picturePath;
    // Only name, bold, italic and size count.
    FontSpec font{"MS Serif", true, false, 12};

    // The popup menu's choices.
    HourMarks hourMarks;
    DateMarks dateMarks;
    StackingMarks stackingMarks;
    bool internetTime = false;
    bool saveOnExit = false;
    // An IANA name, or empty for the system's zone (followed as it changes).
    std::string timeZone;

    // The window on the desktop. See-through draws neither background nor border: the text (and
    // picture) stands on the desktop, with a soft outline behind it when shadowed. Opacity is of
    // the whole clock, in percent (minOpacity to 100 once checked). A click-through clock lets
    // every click through to the window under it. The caption is shown before the text, at most
    // maxCaptionLength characters.
    bool seeThrough = false;
    bool shadow = false;
    int opacity = 100;
    bool clickThrough = false;
    std::string caption;

    bool operator==(const ClockSettings&) const = default;
};

} // namespace horvane
