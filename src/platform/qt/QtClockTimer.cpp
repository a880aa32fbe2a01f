#include "platform/qt/QtClockTimer.h"

#include <utility>

namespace horvane {

void QtClockTimer::startClockTimer(std::function<void()> tick) {
    m_tick = std::move(tick);
    armClockTimer(m_clock.utcNow() + 1);
}

void QtClockTimer::armClockTimer(long long utcSecond) {
    if (!m_stopped) {
        m_timer.armAt(utcSecond);
    }
}

void QtClockTimer::stop() {
    m_stopped = true;
    m_timer.stop();
}

void QtClockTimer::woke() {
    // Each whole second unless the tick knows of a later change; after a set clock the next
    // second is counted from the new time. A tick off the second (a new zone) draws the second
    // under way, which is already the right text.
    armClockTimer(m_clock.utcNow() + 1);
    if (m_tick) {
        m_tick();
    }
}

} // namespace horvane
