#include "clock/ClockStacking.h"

#include "ports/WindowSystem.h"

namespace horvane {

ClockStacking::ClockStacking(WindowSystem& windows, Form& window, Stacking inForce)
    : m_windows(windows), m_window(window), m_inForce(inForce) {}

// Whether or not the desktop has a window of its own, a clock on the bottom goes below the
// ordinary windows and stays visible on the desktop above it.
void ClockStacking::stack(Stacking stacking) {
    m_windows.setStacking(m_window, stacking);
    m_windows.showWindow(m_window);
}

void ClockStacking::apply(Stacking stacking) {
    m_inForce = stacking;
    stack(stacking);
}

void ClockStacking::pressed() {
    if (m_inForce == Stacking::Normal) {
        stack(Stacking::OnTop);
    }
}

void ClockStacking::dragStarting() {
    if (m_inForce == Stacking::OnBottom) {
        stack(Stacking::OnTop);
    }
}

void ClockStacking::released() {
    if (m_inForce != Stacking::OnTop) {
        stack(m_inForce);
    }
}

Stacking ClockStacking::dialogStacking() const {
    return m_inForce == Stacking::OnTop ? Stacking::OnTop : Stacking::Normal;
}

void ClockStacking::stackDialog(Form& dialog) {
    m_windows.setStacking(dialog, dialogStacking());
}

} // namespace horvane
