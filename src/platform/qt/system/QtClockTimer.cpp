#include "platform/qt/system/QtClockTimer.h"

#include <algorithm>
#include <utility>

namespace horvane {

QtClockTimer::QtClockTimer(const QtSystemClock& clock) : m_clock(clock) {
    m_rest.setSingleShot(true);
    m_rest.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_rest, &QTimer::timeout, [this] { woke(); });
}

void QtClockTimer::startClockTimer(std::function<void()> tick) {
    m_tick = std::move(tick);
    armClockTimer(m_clock.utcNow() + 1);
}

void QtClockTimer::armClockTimer(long long utcSecond) {
    if (!m_stopped) {
        m_armedSecond = utcSecond;
        m_timer.armAt(utcSecond);
    }
}

void QtClockTimer::stop() {
    m_stopped = true;
    m_rest.stop();
    m_timer.stop();
}

void QtClockTimer::timerWoke(WallClockTimer::Expiry expiry) {
    // The kernel wakes the timer only once its wall clock has reached the armed second; a clock
    // read short of it is not the kernel's. Ticking at once would read that same second and arm
    // for the same moment again, which the kernel's clock has passed: a busy loop. The wait is
    // the distance the clock read gives, so a clock that runs shows each second on time.
    // A clock read more than the longest wait short was set back between the kernel's wake-up and
    // the read: it ticks at once, or the old text would stand for up to that wait, and the tick
    // arms for a second after the new time, so this happens once and never spins.
    const long long shortBy = m_armedSecond * 1000 - m_clock.utcNowMilliseconds();
    if (expiry == WallClockTimer::Expiry::Reached && shortBy > 0 &&
        shortBy <= earlyWakeMaximum.count()) {
        if (!m_rest.isActive()) {
            m_rest.start(std::chrono::milliseconds(std::clamp<long long>(
                shortBy, earlyWakeMinimum.count(), earlyWakeMaximum.count())));
        }
        return;
    }
    m_rest.stop();
    woke();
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
