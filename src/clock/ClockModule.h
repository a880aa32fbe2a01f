#pragma once

#include <cstdint>
#include <string>

namespace horvane {

// The program-wide clock state shared by the clock window, the menu commands and
// the dialogs. Plain data: whoever needs a variable reads or writes it directly.
struct ClockModule {
    // Display state.
    bool displayTime = false;
    bool displayBoth = false;
    std::string dtOrder;
    std::int16_t bmtOffset = 0;
    bool autoSize = false;
    bool dragEnabled = false;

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

    // Files and version.
    std::string appVersion;
    std::string startDir;
    std::string iniPath;
    std::string iniFile;
    std::string iniFilePath;
    std::string prevIniPath;
    std::string prevIniFile;
};

} // namespace horvane
