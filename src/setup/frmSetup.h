#pragma once

#include "clock/ProgramState.h"
#include "settings/BackgroundPicture.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPlace.h"
#include "settings/SetupControls.h"

namespace horvane {

class ProfileSnapshot;

class Platform;

// One clock's setup dialog's behaviour: its load and unload, the Close button, the toggles, the
// appearance pickers and the settings file buttons. The settings themselves are the controls it
// inherits; the popup menu's commands are MenuCommands'.
class frmSetup : public SetupControls {
public:
    // The dialog of the clock whose settings file lies at place.
    frmSetup(Platform& platform, const ProgramState& program, SettingsPlace& place);

    void load();
    // The load at start-up, from the reading of the settings file the clock took.
    void load(const ProfileSnapshot& settings);
    void unload();
    // "Horvane <version> - Setup and Options - (<settings file>)".
    void showTitle();
    // Shows settings read from the file, and starts loading the picture they name, which keeps
    // its name when it is no picture.
    void showStored(const ClockSettings& settings);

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

    Platform& m_platform;
    const ProgramState& m_programState;
    SettingsPlace& m_place;
};

} // namespace horvane
