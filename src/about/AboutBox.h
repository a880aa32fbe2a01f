#pragma once

#include "clock/ProgramState.h"
#include "form/Control.h"
#include "form/Form.h"

namespace horvane {

class Platform;

// The about box: the program's name, version and a note with where to reach
// its author. Created for each showing; its button or close box ends it.
class AboutBox : public Form {
public:
    AboutBox(Platform& platform, const ProgramState& program);

    Image imgIcon{"imgIcon"};
    Label lblAboutVer{"lblAboutVer"};
    Label lblAbout{"lblAbout"};
    Button cmdClose{"cmdClose"};

    // Stands as the program's dialogs stand now (see SetupControls::dialogStacking).
    void load(Stacking stacking);
    void cmdCloseClick();
    void closeBoxClicked() override { cmdCloseClick(); }

private:
    Platform& m_platform;
    const ProgramState& m_programState;
};

} // namespace horvane
