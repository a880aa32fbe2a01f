/*
 * Registers each constructed dialog as the program's ntpSetup; its load and unload do nothing.
 */
#include "timesync/frmNTPSetup.h"

namespace horvane {

frmNTPSetup::frmNTPSetup(Program& program) : Form("frmNTPSetup"), m_program(program) {
    program.ntpSetup = this;
}

void frmNTPSetup::load() {}
void frmNTPSetup::unload() {}

} // namespace horvane
