/*
 * Keeps the clock in use and the one before it. When that clock is hidden, hidden() picks a
 * still-shown clock to take its place, and dialogOwner() chooses an open modal dialog over the
 * clock.
 */
#include "platform/qt/widgets/ClockInUse.h"

#include <QApplication>

namespace horvane {

void ClockInUse::use(QWidget* clock) {
    // Using the same clock again leaves m_previous as it is, so the clock to go back to is not
    // lost.
    if (clock != m_current) {
        m_previous = m_current;
        m_current = clock;
    }
}

void ClockInUse::hidden(const QWidget* clock, const std::vector<QWidget*>& clocks) {
    if (clock != m_current) {
        return;
    }
    if (m_previous && m_previous != clock && m_previous->isVisible()) {
        m_current = m_previous;
        return;
    }
    for (QWidget* other : clocks) {
        if (other != clock && other->isVisible()) {
            m_current = other;
            return;
        }
    }
    // No other clock is shown, so dialogOwner() returns null unless a modal dialog is open.
    m_current = nullptr;
}

QWidget* ClockInUse::dialogOwner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return m_current;
}

} // namespace horvane
