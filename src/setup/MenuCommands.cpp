#include "setup/MenuCommands.h"

#include "clock/ClockMenu.h"
#include "clock/ClockWindow.h"
#include "clock/ProgramActions.h"
#include "ports/Platform.h"
#include "setup/SetupDialog.h"

#include <optional>
#include <string>

namespace horvane {

void MenuCommands::attach() {
    ClockMenu& s = m_menu;
    const struct {
        MenuItem& item;
        void (MenuCommands::*command)();
    } table[] = {
        {s.mnuiTime, &MenuCommands::mnuiTimeClick},
        {s.mnuAlwaysOnBottom, &MenuCommands::mnuAlwaysOnBottomClick},
        {s.mnuAlwaysOnTop, &MenuCommands::mnuAlwaysOnTopClick},
        {s.mnu12Hour, &MenuCommands::mnu12HourClick},
        {s.mnu24Hour, &MenuCommands::mnu24HourClick},
        {s.mnuAltDate, &MenuCommands::mnuAltDateClick},
        {s.mnuUSDate, &MenuCommands::mnuUSDateClick},
        {s.mnuNTPSetup, &MenuCommands::mnuNTPSetupClick},
        {s.mnuNTPSynch, &MenuCommands::mnuNTPSynchClick},
        {s.mnuSysDTPanel, &MenuCommands::mnuSysDTPanelClick},
        {s.mnuAbout, &MenuCommands::mnuAboutClick},
        {s.mnuSettings, &MenuCommands::editSettings},
        {s.mnuSaveOnExit, &MenuCommands::mnuSaveOnExitClick},
        {s.mnuNewClock, &MenuCommands::mnuNewClockClick},
        {s.mnuTimeZone, &MenuCommands::mnuTimeZoneClick},
        {s.mnuCloseClock, &MenuCommands::mnuCloseClockClick},
        {s.mnuStartAtLogin, &MenuCommands::mnuStartAtLoginClick},
        {s.mnuExit, &MenuCommands::mnuExitClick},
    };
    for (const auto& entry : table) {
        entry.item.onClick = [this, command = entry.command] { (this->*command)(); };
    }
}

void MenuCommands::change(const std::function<void(ClockSettings&)>& edit) {
    ClockSettings settings = m_clock.settings();
    edit(settings);
    m_clock.apply(settings);
    m_setup.showInForce(m_clock.settings());
}

// Internet time turned on shows the beats even where the settings show the date alone, until they
// are applied again; turned off, the formats follow the 12/24-hour and day/month choices again.
void MenuCommands::mnuiTimeClick() {
    change([](ClockSettings& s) { s.internetTime = !s.internetTime; });
    m_clock.showTime();
}

// A click sets a clear stacking mark, clearing the other, and clears a set one; the clock then
// stands as the marks left say.
void MenuCommands::mnuAlwaysOnBottomClick() {
    change([](ClockSettings& s) {
        StackingMarks& marks = s.stackingMarks;
        marks = marks.onBottom ? StackingMarks{marks.onTop, false} : StackingMarks{false, true};
    });
}

void MenuCommands::mnuAlwaysOnTopClick() {
    change([](ClockSettings& s) {
        StackingMarks& marks = s.stackingMarks;
        marks = marks.onTop ? StackingMarks{false, marks.onBottom} : StackingMarks{true, false};
    });
}

void MenuCommands::mnu12HourClick() {
    change([](ClockSettings& s) { s.hourMarks = HourMarks::of(HourFormat::Hour12); });
}
void MenuCommands::mnu24HourClick() {
    change([](ClockSettings& s) { s.hourMarks = HourMarks::of(HourFormat::Hour24); });
}
void MenuCommands::mnuAltDateClick() {
    change([](ClockSettings& s) { s.dateMarks = DateMarks::of(DateOrder::DayMonth); });
}
void MenuCommands::mnuUSDateClick() {
    change([](ClockSettings& s) { s.dateMarks = DateMarks::of(DateOrder::MonthDay); });
}

void MenuCommands::mnuNTPSetupClick() {
    m_program.showTimeServerSetup(m_clock);
}

void MenuCommands::mnuNTPSynchClick() {
    m_program.synchroniseTime();
}

void MenuCommands::mnuSysDTPanelClick() {
    // The item stays available on every desktop, since a tool may be installed while the clock
    // runs; when there is none the user learns why nothing opens.
    switch (m_platform.startDateTimeTool()) {
    case ToolStart::Started:
        break;
    case ToolStart::NotInstalled:
        m_platform.messageBox("No date and time settings tool of a known desktop is installed.",
                              MessageIcon::Information, "System Date/Time");
        break;
    case ToolStart::Failed:
        m_platform.messageBox("The desktop's date and time settings tool could not be started.",
                              MessageIcon::Error, "System Date/Time");
        break;
    }
}

void MenuCommands::mnuAboutClick() {
    m_program.showAbout(m_clock);
}

// Close applies everything the dialog shows, as loading does: it is also the user's way to bring
// the clock back to what its settings say.
void MenuCommands::editSettings() {
    if (const std::optional<ClockSettings> chosen = m_setup.edit(m_clock)) {
        m_clock.apply(*chosen, ClockWindow::Applying::Everything);
        m_setup.showSettings(m_clock.settings());
    }
}

void MenuCommands::mnuSaveOnExitClick() {
    change([](ClockSettings& s) { s.saveOnExit = !s.saveOnExit; });
}

void MenuCommands::mnuNewClockClick() {
    m_program.newClock(m_clock);
}

// The zone is a setting like the menu's check marks: it shows at once, and Save or "Save on
// Exit" keep it.
// The dialog answers the zone with the caption that names it, applied as one change.
void MenuCommands::mnuTimeZoneClick() {
    if (const std::optional<ZoneChoice> chosen = m_program.chooseTimeZone(m_clock)) {
        change([&chosen](ClockSettings& s) {
            s.timeZone = chosen->timeZone;
            s.caption = chosen->caption;
        });
    }
}

void MenuCommands::mnuCloseClockClick() {
    m_program.closeClock(m_clock);
}

// The mark shows whether the program starts at login; choosing the item turns that around.
void MenuCommands::mnuStartAtLoginClick() {
    m_program.startAtLogin(!m_menu.mnuStartAtLogin.checked());
}

void MenuCommands::mnuExitClick() {
    m_program.exitProgram();
}

} // namespace horvane
