#pragma once

#include "settings/ClockSettings.h"

namespace horvane {

// What a clock takes from its settings file when another program changed it: the settings in
// force, with every setting whose value the file changed since the clock last read or wrote it
// taken from the file, and every other one as the clock has it. A drag, a zone or a font the
// user has not saved yet survives an edit of another setting in the file. It reads no file and
// checks nothing.
ClockSettings takeChanges(const ClockSettings& inForce, const ClockSettings& fileHeld,
                          const ClockSettings& fileHolds);

} // namespace horvane
