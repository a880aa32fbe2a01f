#pragma once

#include "form/Control.h"
#include "form/Form.h"
#include "settings/ClockSettings.h"

namespace horvane {

// One clock's popup menu: its items top to bottom, with their captions and access keys. Its marks
// only show: they are set from the clock's settings in force each time the menu opens, and nothing
// reads a setting back from them. MenuCommands gives the items their commands.
class ClockMenu : public Form {
public:
    ClockMenu();

    MenuItem mnuiTime{"mnuiTime"};
    MenuItem mnuzzzSep0{"mnuzzzSep0", true};
    MenuItem mnuAlwaysOnBottom{"mnuAlwaysOnBottom"};
    MenuItem mnuAlwaysOnTop{"mnuAlwaysOnTop"};
    MenuItem mnuzzzSep1{"mnuzzzSep1", true};
    MenuItem mnu12Hour{"mnu12Hour"};
    MenuItem mnu24Hour{"mnu24Hour"};
    MenuItem mnuzzzSep2{"mnuzzzSep2", true};
    MenuItem mnuAltDate{"mnuAltDate"};
    MenuItem mnuUSDate{"mnuUSDate"};
    MenuItem mnuzzzSep3{"mnuzzzSep3", true};
    MenuItem mnuNTPSetup{"mnuNTPSetup"};
    MenuItem mnuNTPSynch{"mnuNTPSynch"};
    MenuItem mnuSysDTPanel{"mnuSysDTPanel"};
    MenuItem mnuzzzSep4{"mnuzzzSep4", true};
    MenuItem mnuAbout{"mnuAbout"};
    MenuItem mnuSettings{"mnuSettings"};
    MenuItem mnuSaveOnExit{"mnuSaveOnExit"};
    MenuItem mnuNewClock{"mnuNewClock"};
    MenuItem mnuTimeZone{"mnuTimeZone"};
    MenuItem mnuCloseClock{"mnuCloseClock"};
    MenuItem mnuStartAtLogin{"mnuStartAtLogin"};
    MenuItem mnuzzzSep5{"mnuzzzSep5", true};
    MenuItem mnuExit{"mnuExit"};

    // Marks the items for the settings in force and for whether the program starts at login; the
    // format items are greyed under Internet time, where they have no effect.
    void showMarks(const ClockSettings& settings, bool startsAtLogin);
};

} // namespace horvane
