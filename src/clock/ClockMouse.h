#pragma once

#include "base/Types.h"

#include <cstdint>

namespace horvane {

class ClockStacking;
class Control;
class Form;
class WindowSystem;

// What the mouse does to a clock's window: a press held and moved drags the window (where the
// settings let it be dragged), lifting it as ClockStacking says, and a press and a release over
// the same element make a click. It answers what a click means and keeps only the press it
// follows; the window writes where it was dragged to, and what a click changes, into its
// settings.
class ClockMouse {
public:
    ClockMouse(WindowSystem& windows, Form& window, ClockStacking& stacking);

    // Positions are pixels relative to the element pressed (the label, or the window itself when
    // null).
    void press(MouseButton button, double x, double y, const Control* element);
    // Moves the window with the pointer while a press holds it and it may be dragged.
    void move(double x, double y, bool dragEnabled);
    // Ends the press. The window then keeps itself on the desktop and stands as its stacking says
    // (ClockStacking::released).
    void release(double x, double y);

    // What a click means: none for a press taken back (released off the element pressed) or a
    // drag; the menu for the right button; otherwise a click in place, which swaps date and time.
    enum class Click { None, Menu, InPlace };
    Click click();

    // The press being followed. Positions are pixels relative to the screen or the element.
    struct Press {
        MouseButton button = MouseButton::Left;
        bool held = false;
        bool moved = false;
        bool dragStarting = false;
        double grabX = 0, grabY = 0;
        double pressX = 0, pressY = 0;
        // The element pressed, and whether the release came over it.
        const Control* element = nullptr;
        bool releasedOverPress = false;
    };
    const Press& lastPress() const { return m_press; }

private:
    WindowSystem& m_windows;
    Form& m_window;
    ClockStacking& m_stacking;
    Press m_press;
};

} // namespace horvane
