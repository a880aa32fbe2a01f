#pragma once

#include "clock/Program.h"
#include "platform/Control.h"
#include "platform/Form.h"

namespace horvane {

// The about box: the program's name, version and a note with where to reach
// its author. Created for each showing; its button or close box ends it.
class frmAbout : public Form {
public:
    explicit frmAbout(Program& program);

    Label lblAboutVer{"lblAboutVer"};
    Label lblAbout{"lblAbout"};
    Button cmdClose{"cmdClose"};

    void load();
    void cmdCloseClick();
    void closeBoxClicked() override { cmdCloseClick(); }

private:
    Program& m_program;
};

} // namespace horvane
