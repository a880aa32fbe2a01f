#include "setup/MenuCommands.h"

#include "about/frmAbout.h"
#include "clock/frmHorvane.h"
#include "platform/Platform.h"
#include "setup/frmSetup.h"
#include "timesync/frmNTPSetup.h"

namespace horvane {

void MenuCommands::attach(frmSetup& s) {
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
        {s.mnuExit, &MenuCommands::mnuExitClick},
    };
    for (const auto& entry : table) {
        entry.item.onClick = [this, command = entry.command] { (this->*command)(); };
    }
}

frmSetup& MenuCommands::setup() {
    return *m_program.setup;
}

void MenuCommands::reCompose() {
    frmHorvane& clock = *m_program.horvane;
    clock.updateClock();
    if (m_program.clock.autoSize) {
        clock.reSizeForm();
    }
}

void MenuCommands::mnuiTimeClick() {
    frmSetup& s = setup();
    ClockState& c = m_program.clock;
    const bool turningOn = !s.mnuiTime.checked();
    s.mnuiTime.setChecked(turningOn);
    for (MenuItem* item : {&s.mnu24Hour, &s.mnu12Hour, &s.mnuUSDate, &s.mnuAltDate}) {
        item->setEnabled(!turningOn);
    }
    if (!turningOn) {
        c.timeFormat = s.mnu24Hour.checked() ? c.format24 : c.format12;
        c.dateFormat = s.mnuAltDate.checked() ? c.altDateFormat : c.usDateFormat;
    }
    c.displayTime = true;
    reCompose();
}

void MenuCommands::mnuAlwaysOnBottomClick() {
    frmSetup& s = setup();
    frmHorvane& clock = *m_program.horvane;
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
    frmSetup& s = setup();
    frmHorvane& clock = *m_program.horvane;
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
    frmSetup& s = setup();
    ClockState& c = m_program.clock;
    const bool twelve = choice == TimeChoice::Hour12;
    s.mnu12Hour.setChecked(twelve);
    s.mnu24Hour.setChecked(!twelve);
    c.timeFormat = twelve ? c.format12 : c.format24;
    reCompose();
}

void MenuCommands::chooseDate(DateChoice choice) {
    frmSetup& s = setup();
    ClockState& c = m_program.clock;
    const bool dayFirst = choice == DateChoice::DayMonth;
    s.mnuAltDate.setChecked(dayFirst);
    s.mnuUSDate.setChecked(!dayFirst);
    c.dateFormat = dayFirst ? c.altDateFormat : c.usDateFormat;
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
    frmHorvane& clock = *m_program.horvane;
    clock.stackDialog(*m_program.ntpSetup);
    m_program.platform.showModal(*m_program.ntpSetup, clock);
}

void MenuCommands::mnuNTPSynchClick() {
    m_program.ntpSetup->getNTPData();
}

void MenuCommands::mnuSysDTPanelClick() {
    // Without a date and time tool on this desktop nothing happens.
    m_program.platform.startDateTimeTool();
}

void MenuCommands::mnuAboutClick() {
    Platform& platform = m_program.platform;
    frmAbout about(m_program);
    platform.createWindow(about);
    about.load();
    platform.showModal(about, *m_program.horvane);
    platform.destroyWindow(about);
}

void MenuCommands::mnuSettingsClick() {
    frmHorvane& clock = *m_program.horvane;
    clock.stackDialog(setup());
    m_program.platform.showModal(setup(), clock);
    clock.loadSettings();
}

void MenuCommands::mnuSaveOnExitClick() {
    setup().mnuSaveOnExit.setChecked(!setup().mnuSaveOnExit.checked());
}

void MenuCommands::mnuExitClick() {
    m_program.horvane->unloadAll();
}

} // namespace horvane
