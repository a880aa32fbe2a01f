#pragma once

namespace horvane {

class Platform;
class ProgramActions;
class frmHorvane;
class frmSetup;

// The commands of one clock's popup menu: display options, stacking, the clock's setup dialog,
// Save on Exit, and the commands it hands to the program (the shared dialogs, time
// synchronisation, adding and closing clocks, Exit). The check marks they keep are settings held
// by the setup dialog's items.
class MenuCommands {
public:
    MenuCommands(Platform& platform, frmSetup& setup, frmHorvane& clock, ProgramActions& program)
        : m_platform(platform), m_setup(setup), m_clock(clock), m_program(program) {}
    // Hooks every item of the setup dialog's menu to its command.
    void attach();

    void mnuiTimeClick();
    void mnuAlwaysOnBottomClick();
    void mnuAlwaysOnTopClick();
    void mnu12HourClick();
    void mnu24HourClick();
    void mnuAltDateClick();
    void mnuUSDateClick();
    void mnuNTPSetupClick();
    void mnuNTPSynchClick();
    void mnuSysDTPanelClick();
    void mnuAboutClick();
    void mnuSettingsClick();
    void mnuSaveOnExitClick();
    void mnuNewClockClick();
    void mnuTimeZoneClick();
    void mnuCloseClockClick();
    void mnuStartAtLoginClick();
    void mnuExitClick();

private:
    enum class TimeChoice { Hour12, Hour24 };
    enum class DateChoice { DayMonth, MonthDay };
    void chooseTime(TimeChoice choice);
    void chooseDate(DateChoice choice);
    void reCompose();

    Platform& m_platform;
    frmSetup& m_setup;
    frmHorvane& m_clock;
    ProgramActions& m_program;
};

} // namespace horvane
