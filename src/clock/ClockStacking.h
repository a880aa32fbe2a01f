#pragma once

#include "base/Types.h"

namespace horvane {

class Form;
class WindowSystem;

// How a clock's window stands among the others, as the stacking in force says: always on top,
// ordinary, or below every ordinary window and visible on the desktop; how the mouse lifts it
// while it is held; and how the program's dialogs stand over it. It keeps the stacking the window
// last applied and reads no settings.
class ClockStacking {
public:
    ClockStacking(WindowSystem& windows, Form& window, Stacking inForce);

    // Makes stacking the one in force and stands the window so.
    void apply(Stacking stacking);
    // A press brings an ordinary clock to the top while it is held.
    void pressed();
    // A drag of a clock below the others lifts it above them as it starts.
    void dragStarting();
    // The release puts the clock back as its stacking says; one always on top stays there.
    void released();
    // How the program's dialogs stand: above every other window exactly when the clock is always
    // on top, so that a dialog never opens behind its own clock; ordinary otherwise.
    Stacking dialogStacking() const;
    void stackDialog(Form& dialog);

private:
    void stack(Stacking stacking);

    WindowSystem& m_windows;
    Form& m_window;
    Stacking m_inForce;
};

} // namespace horvane
