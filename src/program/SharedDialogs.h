#pragma once

#include "clock/ZoneChoice.h"

#include <memory>
#include <optional>

namespace horvane {

class ClockWindow;
class DaytimeQuery;
class Platform;
class ProfileSnapshot;
struct ProgramState;
class TimeServerDialog;
struct SettingsPlace;

// The dialogs every clock of the program shares, each shown over the clock that asked: the time
// server dialog, which keeps its settings in the first clock's file, with the daytime query it
// starts; the about box; and the time zone dialog, which answers a zone and stores nothing.
class SharedDialogs {
public:
    SharedDialogs(Platform& platform, const ProgramState& state);
    ~SharedDialogs();
    SharedDialogs(const SharedDialogs&) = delete;
    SharedDialogs& operator=(const SharedDialogs&) = delete;

    // Start-up: the time server dialog takes its settings from the reading of the first clock's
    // file that the clock took.
    void load(SettingsPlace& firstClockPlace, const ProfileSnapshot& settings);
    bool loaded() const { return m_timeServer != nullptr; }
    // Takes the time server dialog's window away, before the clock windows it may stand over go
    // and before the dialog does; at the program's end.
    void destroyWindows();

    TimeServerDialog& timeServerSetup() { return *m_timeServer; }
    void showTimeServerSetup(ClockWindow& clock);
    // A query of the server with the time server settings in force.
    void synchroniseTime();
    void showAbout(ClockWindow& clock);
    // The zone and caption chosen for the clock; none when the user cancelled.
    std::optional<ZoneChoice> chooseTimeZone(ClockWindow& clock);

private:
    Platform& m_platform;
    const ProgramState& m_state;
    std::unique_ptr<TimeServerDialog> m_timeServer;
    std::unique_ptr<DaytimeQuery> m_daytimeQuery;
    bool m_windowsDestroyed = false;
};

} // namespace horvane
