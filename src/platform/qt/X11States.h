#pragma once

class QWindow;

namespace horvane {

// Asks the window manager to keep a mapped window out of taskbars, pagers and
// the task switcher. Does nothing on other window systems. Kept apart because
// the X11 headers' macros clash with Qt's names.
void skipTaskbar(QWindow* window);

} // namespace horvane
