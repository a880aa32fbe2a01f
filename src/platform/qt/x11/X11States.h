#pragma once

class QWindow;

namespace horvane {

// Asks the window manager to keep a mapped window out of taskbars, pagers and
// the task switcher, and on every workspace. Does nothing on other window
// systems. Kept apart because the X11 headers' macros clash with Qt's names.
void skipTaskbar(QWindow* window);

// Tells the window manager, through the Motif hints, that a dialog of fixed size has a title
// bar and a border, and can be moved and (only with a close box) closed: no resizing, no
// minimise and no maximise, in its menu and buttons alike. Qt's window flags set the
// decorations only, which some window managers read as "every function". Qt rewrites the hints
// whenever the window's flags change, so this runs after each change and before each showing.
enum class CloseBox { None, Offered };
void setFixedDialogHints(QWindow* window, CloseBox closeBox);

// Makes a window that is not yet mapped one for every workspace, and a widget
// of the desktop (a dock) or an ordinary tool window. Does nothing to the
// workspace on other window systems.
void prepareDesktopWindow(QWindow* window, bool desktopWidget);

// Has the window manager manage a mapped window afresh as a widget of the
// desktop or as an ordinary tool window, keeping the window itself.
void remapWindow(QWindow* window, bool desktopWidget);

// Puts a mapped window where the program placed it (in device-independent
// pixels), for window managers that place new windows by their own rules
// although the program gave a place of its own.
void keepPlace(QWindow* window, int left, int top);

} // namespace horvane
