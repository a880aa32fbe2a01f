#pragma once

#include "clock/ProgramState.h"
#include "form/ControlValues.h"
#include "settings/SettingsFaults.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPlace.h"
#include "setup/BackgroundPicture.h"
#include "setup/SetupControls.h"

#include <optional>
#include <string>
#include <vector>

namespace horvane {

class Platform;
class ProgramActions;
class ClockWindow;

// One clock's setup dialog, a view of its settings: it shows a ClockSettings when it opens, lets
// the user change it (the toggles, the appearance pickers, and Save, Reset and Load on the
// settings file), and on Close checks it and hands it back; Save writes only what passes the same
// checks. It applies nothing to the clock and
// keeps no settings between showings.
class SetupDialog : public SetupControls {
public:
    // The dialog of the clock whose settings file lies at place.
    SetupDialog(Platform& platform, const ProgramState& program, SettingsPlace& place,
                ProgramActions& actions);

    // Shows the clock's settings modally over it; once closed, the settings the user chose,
    // checked against those in force as checked() does. Asked for while the dialog is open (from
    // outside the program), it only brings the dialog to the front, keeping what the user has
    // typed, and answers nothing.
    std::optional<ClockSettings> edit(ClockWindow& clock);
    // The clock whose settings the dialog shows, so that Save checks them as that clock's next
    // start will. The clock is made after its dialog, which its popup menu belongs to.
    void attach(const ClockWindow& clock) { m_clock = &clock; }
    // Settings the clock can take (see checkSettings): the user is told of every fault, in order,
    // and what the clock has in force is put back in its place.
    ClockSettings checked(ClockSettings settings, const ClockWindow& clock);
    // At exit: the save of "Save on Exit" for the settings in force; false when it failed.
    bool unload(const ClockSettings& settings);
    // "Horvane <version> - Setup and Options - (<settings file>)".
    void showTitle();
    // Shows settings, and the picture they name, which is loaded unless the box has it.
    void show(const ClockSettings& settings);
    // Shows settings read from the file, and loads the picture they name afresh; one that is no
    // picture keeps its name.
    void showStored(const ClockSettings& settings);
    // Shows the settings a clock took without the dialog (a menu command, its file changed): all
    // of them while the dialog is closed; while it is open, in every control the user has not
    // changed since it opened, so that Close keeps them, while what the user typed stays.
    void showInForce(const ClockSettings& settings);

    // Buttons and toggles.
    void cmdCloseClick();
    void cmdSaveClick();
    void cmdResetClick();
    void cmdLoadClick();
    void chkClkAutoSizeClick();
    void lblTextAlignClick();
    void lblDateLSClick(int index);
    void lblDTOrderClick();

    // Appearance pickers: each opens a common dialog at the current choice and
    // stores the user's choice into the clicked control; a cancel changes nothing.
    void lblBGColorClick();
    void lblBdrColorClick();
    void lblTextColorClick();
    void lblTextFontClick();
    void imgBGImageClick();
    void cmdClearBGClick();

    // The load of imgBGImage's picture; Reset and the clock start loads through it too.
    BackgroundPicture backgroundPicture;
    // Save, Reset, Load and the save at exit, on this clock's file.
    SettingsFile settingsFile;

private:
    // The file dialog of Load: the file the user chose, or nothing when cancelled. The file in
    // use is remembered in the place's prevIniPath and prevIniFile, for a Load that fails.
    std::optional<std::string> chooseSettingsFile();
    void pickColour(Label& swatch);
    void tell(const std::vector<SettingsFault>& faults);

    Platform& m_platform;
    const ProgramState& m_programState;
    SettingsPlace& m_place;
    ProgramActions& m_actions;
    const ClockWindow* m_clock = nullptr;
    bool m_editing = false;
    // What the controls showed of the clock's settings, as of the last time the dialog showed
    // them; a control that holds another value the user has changed.
    ControlValues m_shown;
};

} // namespace horvane
