#pragma once

#include "clock/ZoneChoice.h"

#include <optional>
#include <string>

namespace horvane {

class ClockWindow;
struct SettingsPlace;

// What a clock asks of the program that holds it: the windows every clock shares and the
// commands that add, close or end clocks. Each is given the clock whose menu asked, so that a
// command acts on that clock and no other. The program implements it; a clock only calls it.
class ProgramActions {
public:
    virtual void showTimeServerSetup(ClockWindow& clock) = 0;
    virtual void synchroniseTime() = 0;
    virtual void showAbout(ClockWindow& clock) = 0;
    // Shows the time zone dialog over the clock, starting at its zone and caption; the zone and
    // caption chosen, or none when the user cancels.
    virtual std::optional<ZoneChoice> chooseTimeZone(ClockWindow& clock) = 0;
    virtual void newClock(ClockWindow& clock) = 0;
    virtual void closeClock(ClockWindow& clock) = 0;
    // The window system closes the clock's window (the window manager's close, Alt+F4): an added
    // clock closes as its Close Clock does, and the first clock, which is the program's own,
    // ends the program as Exit does.
    virtual void windowClosed(ClockWindow& clock) = 0;
    // Writes or removes the user's login entry that starts this program's folder.
    virtual void startAtLogin(bool start) = 0;
    // The clock's menu is about to open: its marks are set from the clock's settings in force and
    // from the program's state (Start at Login).
    virtual void menuOpening(ClockWindow& clock) = 0;
    // A Load made the file at place the settings file of the clock it belongs to: the program
    // records it in the bootstrap file where it lists that clock.
    virtual void settingsFileChosen(const SettingsPlace& place) = 0;
    // Ends every clock, each with its own "Save on Exit", and then the program.
    virtual void exitProgram() = 0;
    // Whether a clock that lets every click through can be reached again: through its icon in
    // the desktop's tray, or by the commands another start hands this program.
    virtual bool clickThroughCanBeUndone() const = 0;
    // A clock was asked to let clicks through where it could not be reached again, and stays
    // clickable: the program says why, once.
    virtual void clickThroughKeptClickable() = 0;
    // The clock's text now changes at another pace (seconds shown or hidden, Internet time, a
    // zone): the one timer is set anew for the earliest change of any clock.
    virtual void textTimingChanged() = 0;

protected:
    ~ProgramActions() = default;
};

} // namespace horvane
