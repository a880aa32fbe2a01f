#pragma once

#include "clock/Program.h"
#include "settings/SettingsStore.h"
#include "setup/BackgroundPicture.h"
#include "setup/MenuCommands.h"

namespace horvane {

class ProfileSnapshot;

// The setup dialog's behaviour: its load and unload, the Close button, the
// toggles, the appearance pickers and the popup menu's commands. The settings
// themselves are the controls it inherits.
class frmSetup : public SettingsStore {
public:
    explicit frmSetup(Program& program);

    void load();
    // The load at start-up, from the reading of the settings file the clock took.
    void load(const ProfileSnapshot& settings);
    void unload();
    // "Horvane <version> - Setup and Options - (<settings file>)".
    void showTitle() override;
    // A picture named by the settings file keeps its name when it is no picture.
    void loadStoredPicture(const std::string& path) override;

    // Buttons and toggles.
    void cmdCloseClick();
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

private:
    void pickColour(Label& swatch);

    Program& m_program;
    MenuCommands m_menuCommands;
};

} // namespace horvane
