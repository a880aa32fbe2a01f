#pragma once

#include "clock/Program.h"

namespace horvane {

class frmSetup;

// The commands of the clock's popup menu: display options, stacking, the
// dialogs, time synchronisation, the desktop's date and time tool, Save on Exit
// and Exit. The check marks they keep are settings held by frmSetup's items.
class MenuCommands {
public:
    explicit MenuCommands(Program& program) : m_program(program) {}
    // Hooks every item of the setup dialog's menu to its command.
    void attach(frmSetup& setup);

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
    void mnuExitClick();

private:
    enum class TimeChoice { Hour12, Hour24 };
    enum class DateChoice { DayMonth, MonthDay };
    void chooseTime(TimeChoice choice);
    void chooseDate(DateChoice choice);
    void reCompose();
    frmSetup& setup();

    Program& m_program;
};

} // namespace horvane
