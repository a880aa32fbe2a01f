#pragma once

class QWindow;

namespace horvane {

// The window's opacity as the X server's compositing managers read it (whether one runs is
// CompositorWatch's). Does nothing on other window systems. Kept apart because the X11 headers'
// macros clash with Qt's names.

// Sets the opacity compositors read from the window's _NET_WM_WINDOW_OPACITY (0 to 1), and
// removes the property at 1, as if never set. Qt's own setWindowOpacity writes nothing on this
// Qt's X11 platform, so the property is written here.
void setOpacityHint(QWindow* window, double opacity);

} // namespace horvane
