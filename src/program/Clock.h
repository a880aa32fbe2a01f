#pragma once

#include "clock/ClockMenu.h"
#include "clock/ClockWindow.h"
#include "settings/SettingsPlace.h"
#include "setup/MenuCommands.h"
#include "setup/SetupDialog.h"

#include <optional>
#include <string>

namespace horvane {

class Platform;
class ProfileSnapshot;
class ProgramActions;
struct ProgramState;

// One clock of the program: where its settings file lies, its popup menu, its window (which holds
// its settings in force), its setup dialog (a view of them) and its menu's commands. It owns the
// five and ties them together; what clocks share, and how many there are, is the Application's.
class Clock {
public:
    Clock(Platform& platform, const ProgramState& program, ProgramActions& actions,
          SettingsPlace settingsPlace);
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The settings a reading of the clock's file holds, checked as the dialog checks them, become
    // the window's.
    void load(const ProfileSnapshot& settings);
    // What the clock's file changed since the clock last read or wrote it becomes the window's,
    // every other setting staying as the window has it (applied and not yet saved, or refused
    // before), when the clock can take the result; otherwise nothing changes and the answer says
    // why. A file cut short in the middle of a write, or that holds no settings, is never applied
    // either; a file that is not there changes nothing. The clock keeps running as it is.
    std::optional<std::string> reload();
    // At exit or when the clock is closed: "Save on Exit" for the settings in force; false when
    // they were to be saved and could not be.
    bool unload();
    // Hides the clock at once, before it is ended: a clock closed from its own menu is still in
    // the middle of that menu's event. (Its dialog is modal, so it is not open then.)
    void hide();

    SettingsPlace place;
    ClockMenu menu;
    SetupDialog setup;
    ClockWindow window;
    MenuCommands commands;

private:
    Platform& m_platform;
};

} // namespace horvane
