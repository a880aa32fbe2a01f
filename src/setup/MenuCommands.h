#pragma once

#include "settings/ClockSettings.h"

#include <functional>

namespace horvane {

class Platform;
class ProgramActions;
class ClockMenu;
class ClockWindow;
class SetupDialog;

// The commands of one clock's popup menu: display options, stacking, the clock's setup dialog,
// Save on Exit, its time zone, and the commands it hands to the program (the shared dialogs, time
// synchronisation, adding and closing clocks, Exit). A command that changes a setting changes it
// in the clock's settings, has the clock apply them and shows them in the dialog; it keeps
// no setting of its own.
class MenuCommands {
public:
    MenuCommands(Platform& platform, ClockMenu& menu, SetupDialog& setup, ClockWindow& clock,
                 ProgramActions& program)
        : m_platform(platform), m_menu(menu), m_setup(setup), m_clock(clock), m_program(program) {}
    // Hooks every item of the clock's menu to its command.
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
    // The clock's settings edited in its setup dialog, applied as Close hands them back: the
    // Settings item's command, and the program's for a --settings handed to it.
    void editSettings();
    void mnuSaveOnExitClick();
    void mnuNewClockClick();
    void mnuTimeZoneClick();
    void mnuCloseClockClick();
    void mnuStartAtLoginClick();
    void mnuExitClick();

    // The one way a command changes settings: edit the clock's, apply, show them in the dialog
    // (the menu shows its marks from them when it next opens).
    void change(const std::function<void(ClockSettings&)>& edit);

private:
    Platform& m_platform;
    ClockMenu& m_menu;
    SetupDialog& m_setup;
    ClockWindow& m_clock;
    ProgramActions& m_program;
};

} // namespace horvane
