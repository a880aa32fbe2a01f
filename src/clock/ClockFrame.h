#pragma once

#include "base/Types.h"
#include "settings/ClockSettings.h"

#include <string>

namespace horvane {

class WindowSystem;

// The label and window a clock's layout gives, and the limits the window system puts on them. It
// measures text but moves no window and checks nothing of the settings themselves (see
// layoutFault).

struct ClockFrame {
    Rect label;
    Rect window;
};

// The font a clock's text is drawn and measured in: the settings' own, never underlined.
FontSpec clockFont(const FontSpec& font);

// The label and window a layout gives: the label inside the border, measured for text when the
// clock sizes itself, the window at the layout's place around it.
ClockFrame frameFor(const ClockSettings& settings, const std::string& text,
                    const WindowSystem& windows);

// Whether the window system takes the window of a layout showing text: no more than twice the
// desktop's size on either side, and within the places and sizes X11 can hold.
bool windowSystemTakes(const ClockSettings& settings, const std::string& text,
                       const WindowSystem& windows);

} // namespace horvane
