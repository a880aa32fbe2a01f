/*
 * Follows one mouse press on a clock window. press records where the pointer landed, and move
 * drags the window by the pointer's offset from that point. release records whether the pointer
 * came back over the pressed element and whether the window moved, and click reads the result. The
 * calls are expected in the order press, moves, release, click; ClockStacking hears of each press
 * and of the first move of a drag.
 */
#include "clock/ClockMouse.h"

#include "clock/ClockStacking.h"
#include "form/Control.h"
#include "ports/WindowSystem.h"

namespace horvane {

ClockMouse::ClockMouse(WindowSystem& windows, Form& window, ClockStacking& stacking)
    : m_windows(windows), m_window(window), m_stacking(stacking) {}

void ClockMouse::press(MouseButton button, double x, double y, const Control* element) {
    const Rect w = m_windows.windowRect(m_window);
    m_press.element = element;
    m_press.button = button;
    // A right press neither holds nor drags the window; only its element and button are recorded.
    if (button != MouseButton::Right) {
        m_press.dragStarting = true;
        m_press.held = true;
        // The press point is kept in screen pixels so that release can tell whether the window
        // moved.
        m_press.pressY = y + w.top;
        m_press.pressX = x + w.left;
        m_press.grabY = y;
        m_press.grabX = x;
    }
    m_stacking.pressed();
}

void ClockMouse::move(double x, double y, bool dragEnabled) {
    if (!m_press.held || !dragEnabled) {
        return;
    }
    if (m_press.dragStarting) {
        // dragStarting is cleared after the first move, so ClockStacking hears of a drag once per
        // press.
        m_stacking.dragStarting();
    }
    Rect w = m_windows.windowRect(m_window);
    // The grab point stays under the pointer: grabbed at x 10 and moved to 14, the window shifts 4
    // pixels.
    w.top += y - m_press.grabY;
    w.left += x - m_press.grabX;
    m_windows.setWindowRect(m_window, w);
    m_press.dragStarting = false;
}

void ClockMouse::release(double x, double y) {
    const Rect w = m_windows.windowRect(m_window);
    // A press and a release over the same element make a click, as on every desktop: a press
    // dragged off the clock and released elsewhere is taken back, and opens no menu there.
    const Rect pressed = m_press.element ? m_press.element->place() : w;
    // Only width and height are used, because x and y are relative to the pressed element.
    m_press.releasedOverPress = x >= 0 && y >= 0 && x < pressed.width && y < pressed.height;
    // A window dragged away and back to the exact pixel counts as unmoved.
    m_press.moved = !(y + w.top == m_press.pressY && x + w.left == m_press.pressX);
    m_press.held = false;
}

ClockMouse::Click ClockMouse::click() {
    const bool moved = m_press.moved;
    m_press.moved = false;
    if (!m_press.releasedOverPress) {
        return Click::None;
    }
    // Checked before moved, because a right press leaves the old press point in place.
    if (m_press.button == MouseButton::Right) {
        return Click::Menu;
    }
    return moved ? Click::None : Click::InPlace;
}

} // namespace horvane
