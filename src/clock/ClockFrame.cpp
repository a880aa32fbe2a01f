#include "clock/ClockFrame.h"

#include "clock/DesktopPlacement.h"
#include "ports/WindowSystem.h"

#include <algorithm>
#include <cmath>

namespace horvane {

namespace {

// An auto-sized clock is never smaller than this on either side, whatever its text: an empty
// text measures 0 pixels wide, and a window that narrow is never shown, so the user could not
// even right-click it. 12 pixels is about one line of small text: a pointer finds it at the
// first try, and it still sits unobtrusively on the desktop.
constexpr double minimumAutoSizedSide = 12;

// A clock larger than the desktop is placed from its top or left edge, so that a layout made on a
// larger screen still comes up: twice the desktop on each side covers a laptop's screen beside
// the desk's. Larger still it is a mistake, and one of thousands of pixels a side costs the X
// server gigabytes; X11 takes 16-bit places and sizes at most. Beyond these the window system is
// taken to refuse.
bool fitsTheWindowSystem(const Rect& window, const Rect& desktop) {
    constexpr double largest = 32767;
    constexpr double desktopsPerSide = 2;
    const double widest =
        desktop.width > 0 ? std::min(desktopsPerSide * desktop.width, largest) : largest;
    const double tallest =
        desktop.height > 0 ? std::min(desktopsPerSide * desktop.height, largest) : largest;
    return window.width <= widest && window.height <= tallest && std::abs(window.left) <= largest &&
           std::abs(window.top) <= largest;
}

} // namespace

FontSpec clockFont(const FontSpec& f) {
    return {f.name, f.bold, f.italic, f.size};
}

ClockFrame frameFor(const ClockSettings& s, const std::string& text, const WindowSystem& windows) {
    const double border = s.border;
    Rect label;
    if (s.autoSize) {
        const Size measured = windows.measureText(clockFont(s.font), text);
        label.width = std::max(measured.width, minimumAutoSizedSide - 2 * border);
        label.height = std::max(measured.height, minimumAutoSizedSide - 2 * border);
    } else {
        label.width = s.width - 2 * border;
        label.height = s.height - 2 * border;
    }
    label.left = border;
    label.top = border;
    return {label, {s.left, s.top, label.width + 2 * border, label.height + 2 * border}};
}

bool windowSystemTakes(const ClockSettings& settings, const std::string& text,
                       const WindowSystem& windows) {
    return fitsTheWindowSystem(frameFor(settings, text, windows).window,
                               desktopExtent(windows.monitors()));
}

} // namespace horvane
