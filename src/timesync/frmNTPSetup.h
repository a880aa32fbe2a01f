#pragma once

#include "clock/Program.h"
#include "platform/Form.h"

namespace horvane {

// The time server dialog: holds the server settings and runs the daytime query.
class frmNTPSetup : public Form {
public:
    explicit frmNTPSetup(Program& program);
    void load();
    void unload();

private:
    Program& m_program;
};

} // namespace horvane
