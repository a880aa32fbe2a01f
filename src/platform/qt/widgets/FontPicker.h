#pragma once

#include "base/Types.h"

#include <QFont>

class QWidget;

namespace horvane {

// The font dialog of the clock's font sample. It opens at the font the clock is drawn in (the
// Linux family that stands in for the stored name, with its size, bold and italic), offers
// neither effects nor writing systems, since the clock's font has neither, and gives back the
// stored value of every part the user left alone, so that OK without a change stores nothing
// new. It neither stores nor draws anything.
class FontPicker {
public:
    // Shows the dialog modally over owner; false when the user cancels.
    static bool choose(FontSpec& font, QWidget* owner);
    // The font the dialog starts at for a stored font.
    static QFont startFont(const FontSpec& font);
};

} // namespace horvane
