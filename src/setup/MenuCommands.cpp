#include "setup/MenuCommands.h"

#include "clock/ProgramActions.h"
#include "clock/frmHorvane.h"
#include "platform/Platform.h"
#include "setup/frmSetup.h"

namespace horvane {

void MenuCommands::attach() {
    frmSetup& s = m_setup;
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
        {s.mnuSettings, &MenuCommands::mnuSettingsClick},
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

void MenuCommands::reCompose() {
    frmHorvane& clock = m_clock;
    clock.updateClock();
    if (clock.state().autoSize) {
        clock.reSizeForm();
    }
}

void MenuCommands::mnuiTimeClick() {
    frmSetup& s = m_setup;
    ClockState& c = m_clock.state();
    const bool turningOn = !s.mnuiTime.checked();
    s.mnuiTime.setChecked(turningOn);
    for (MenuItem* item : {&s.mnu24Hour, &s.mnu12Hour, &s.mnuUSDate, &s.mnuAltDate}) {
        item->setEnabled(!turningOn);
    }
    if (!turningOn) {
        m_clock.applyFormatChoice();
    }
    c.displayTime = true;
    reCompose();
}

void MenuCommands::mnuAlwaysOnBottomClick() {
    frmSetup& s = m_setup;
    frmHorvane& clock = m_clock;
    if (s.mnuAlwaysOnBottom.checked()) {
        s.mnuAlwaysOnBottom.setChecked(false);
        clock.stackClockNormal();
        return;
    }
    s.mnuAlwaysOnBottom.setChecked(true);
    s.mnuAlwaysOnTop.setChecked(false);
    clock.stackClockOnBottom();
}

void MenuCommands::mnuAlwaysOnTopClick() {
    frmSetup& s = m_setup;
    frmHorvane& clock = m_clock;
    if (!s.mnuAlwaysOnTop.checked()) {
        s.mnuAlwaysOnTop.setChecked(true);
        s.mnuAlwaysOnBottom.setChecked(false);
        clock.stackClockOnTop();
        return;
    }
    s.mnuAlwaysOnTop.setChecked(false);
    if (!s.mnuAlwaysOnBottom.checked()) {
        clock.stackClockNormal();
    }
}

void MenuCommands::chooseTime(TimeChoice choice) {
    frmSetup& s = m_setup;
    const bool twelve = choice == TimeChoice::Hour12;
    s.mnu12Hour.setChecked(twelve);
    s.mnu24Hour.setChecked(!twelve);
    m_clock.applyFormatChoice();
    reCompose();
}

void MenuCommands::chooseDate(DateChoice choice) {
    frmSetup& s = m_setup;
    const bool dayFirst = choice == DateChoice::DayMonth;
    s.mnuAltDate.setChecked(dayFirst);
    s.mnuUSDate.setChecked(!dayFirst);
    m_clock.applyFormatChoice();
    reCompose();
}

void MenuCommands::mnu12HourClick() {
    chooseTime(TimeChoice::Hour12);
}
void MenuCommands::mnu24HourClick() {
    chooseTime(TimeChoice::Hour24);
}
void MenuCommands::mnuAltDateClick() {
    chooseDate(DateChoice::DayMonth);
}
void MenuCommands::mnuUSDateClick() {
    chooseDate(DateChoice::MonthDay);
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

void MenuCommands::mnuSettingsClick() {
    m_clock.stackDialog(m_setup);
    m_platform.showModal(m_setup, m_clock);
    m_clock.loadSettings();
}

void MenuCommands::mnuSaveOnExitClick() {
    m_setup.mnuSaveOnExit.setChecked(!m_setup.mnuSaveOnExit.checked());
}

void MenuCommands::mnuNewClockClick() {
    m_program.newClock(m_clock);
}

void MenuCommands::mnuTimeZoneClick() {
    m_program.chooseTimeZone(m_clock);
}

void MenuCommands::mnuCloseClockClick() {
    m_program.closeClock(m_clock);
}

// The mark shows whether the program starts at login; choosing the item turns that around.
void MenuCommands::mnuStartAtLoginClick() {
    m_program.startAtLogin(!m_setup.mnuStartAtLogin.checked());
}

void MenuCommands::mnuExitClick() {
    m_program.exitProgram();
}

} // namespace horvane
