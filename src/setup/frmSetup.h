#pragma once

#include "clock/ProgramState.h"
#include "form/ControlValues.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPlace.h"
#include "setup/BackgroundPicture.h"
#include "setup/SetupControls.h"

#include <optional>
#include <string>

namespace horvane {

class Platform;
class ProgramActions;
class frmHorvane;

// One clock's setup dialog, a view of its settings: it shows a ClockSettings when it opens, lets
// the user change it (the toggles, the appearance pickers, and Save, Reset and Load on the
// settings file), and on Close checks it and hands it back. It applies nothing to the clock and
// keeps no settings between showings; the popup menu it holds is MenuCommands'.
class frmSetup : public SetupControls {
public:
    // The dialog of the clock whose settings file lies at place.
    frmSetup(Platform& platform, const ProgramState& program, SettingsPlace& place,
             ProgramActions& actions);

    // Shows the clock's settings modally over it; once closed, the settings the user chose,
    // checked against those in force as checked() does. Asked for while the dialog is open (from
    // outside the program), it only brings the dialog to the front, keeping what the user has
    // typed, and answers nothing.
    std::optional<ClockSettings> edit(frmHorvane& clock);
    // Settings the clock can take: where they show neither date nor time, hold a BMT offset out
    // of -12 to 12 (or no number), an opacity out of 10 to 100, or a layout the clock cannot take,
    // the user is told, in that order, and the choice, offset, opacity or the layout's border and
    // size in force in the clock is put back. A caption is made one (see captionText) without a
    // word.
    ClockSettings checked(ClockSettings settings, const frmHorvane& clock);
    // What checked() would tell the user first about settings, without telling anyone; nothing
    // when the clock can take them as they are.
    std::optional<std::string> fault(const ClockSettings& settings, const frmHorvane& clock) const;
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
    void pickColour(Label& swatch);
    void putBackRefusedLayout(ClockSettings& settings, const ClockSettings& inForce,
                              const frmHorvane& clock);

    Platform& m_platform;
    const ProgramState& m_programState;
    SettingsPlace& m_place;
    ProgramActions& m_actions;
    bool m_editing = false;
    // What the controls showed of the clock's settings, as of the last time the dialog showed
    // them; a control that holds another value the user has changed.
    ControlValues m_shown;
};

} // namespace horvane
