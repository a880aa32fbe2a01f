#pragma once

class QWindow;

namespace horvane {

// What the X server's compositing manager makes of a window's looks: whether one runs, and the
// window's opacity as compositors read it. Does nothing, and counts a compositor as running, on
// other window systems, which all composite. Kept apart because the X11 headers' macros clash
// with Qt's names.

// Whether a compositing manager runs on the display's screen: it then owns the selection
// _NET_WM_CM_S<screen>, as the desktop's rules ask of one.
bool compositorRunning();

// Sets the opacity compositors read from the window's _NET_WM_WINDOW_OPACITY (0 to 1), and
// removes the property at 1, as if never set. Qt's own setWindowOpacity writes nothing on this
// Qt's X11 platform, so the property is written here.
void setOpacityHint(QWindow* window, double opacity);

} // namespace horvane
