#pragma once

#include "clock/Program.h"
#include "settings/SetupControls.h"

namespace horvane {

// The setup dialog's behaviour: its load and unload, the Close button, the
// toggles, the appearance pickers and the popup menu's commands. The settings
// themselves are the controls it inherits.
class frmSetup : public SetupControls {
public:
    explicit frmSetup(Program& program);

    void load();
    void unload();

    // Buttons and toggles.
    void cmdCloseClick();
    void chkClkAutoSizeClick();
    void lblTextAlignClick();
    void lblDateLSClick(int index);
    void lblDTOrderClick();

private:
    Program& m_program;
};

} // namespace horvane
