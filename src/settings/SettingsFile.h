#pragma once

#include "clock/Program.h"

#include <string>

namespace horvane {

class SetupControls;

// The settings file commands of the setup dialog: Save writes every display
// setting, Reset reads them back into the controls, Load chooses another file.
// None of them applies the settings to the clock, and none shows a message.
class SettingsFile {
public:
    static void save(Program& program);
    static void reset(Program& program);
    static void load(Program& program);
    // At exit: saves when "Save on Exit" is checked, then always writes that mark.
    static void unload(Program& program);
};

// The text a size box shows for a picture size in hundredths of a millimetre.
std::string shownPixels(double hiMetric);

// Fills txtImageY, then txtImageX, from the picture of imgBGImage ("0" without one).
void showImageSize(SetupControls& setup);

} // namespace horvane
