#include "clock/ClockLook.h"

namespace horvane {

namespace {

// Text brighter than half the brightest takes a dark outline, darker text a light one; the
// colours weighed as the eye weighs them.
constexpr double darkTextLuminance = 0.5;

} // namespace

WindowLook lookOf(const ClockSettings& s) {
    WindowLook look;
    look.seeThrough = s.seeThrough;
    if (s.shadow) {
        const double luminance = (0.299 * redOf(s.textColour) + 0.587 * greenOf(s.textColour) +
                                  0.114 * blueOf(s.textColour)) /
                                 255;
        look.shadow = luminance > darkTextLuminance ? rgb(0, 0, 0) : rgb(0xFF, 0xFF, 0xFF);
    }
    look.opacity = s.opacity / 100.0;
    look.clickThrough = s.clickThrough;
    look.caption = s.caption;
    return look;
}

} // namespace horvane
