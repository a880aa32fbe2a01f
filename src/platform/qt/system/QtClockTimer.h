#pragma once

#include "platform/qt/system/QtSystemClock.h"
#include "platform/qt/system/SystemZoneWatcher.h"
#include "platform/qt/system/WallClockTimer.h"
#include "ports/ClockTimer.h"

#include <QTimer>

#include <chrono>
#include <functional>

namespace horvane {

// The one timer of the clocks: a tick just after each whole second of the wall clock, or at the
// second the last tick armed it for, and at once when the system clock is set, the machine
// resumes or the system zone changes. A wake-up at which the clock the ticks read is still short
// of the armed second (a wall clock faked for this program, standing still or running apart from
// the kernel's) waits for that second on the monotonic clock instead, never less than a set
// minimum nor more than a second, then ticks: however the clock reads, the program never spins.
// It does not know what a tick draws.
class QtClockTimer : public ClockTimer {
public:
    // The least and the most an early wake-up waits before its tick.
    static constexpr std::chrono::milliseconds earlyWakeMinimum{50};
    static constexpr std::chrono::milliseconds earlyWakeMaximum{1000};

    explicit QtClockTimer(const QtSystemClock& clock);

    void startClockTimer(std::function<void()> tick) override;
    void armClockTimer(long long utcSecond) override;
    // No tick comes any more, however the timer is armed: the program is ending.
    void stop();

private:
    // The wall timer woke: ticks, unless the clock the ticks read is short of the armed second.
    void timerWoke(WallClockTimer::Expiry expiry);
    // It is armed for the next whole second, then the tick may arm it later.
    void woke();

    const QtSystemClock& m_clock;
    WallClockTimer m_timer{[this](WallClockTimer::Expiry expiry) { timerWoke(expiry); }};
    // The second the timer is armed for.
    long long m_armedSecond = 0;
    // The wait of an early wake-up, on the monotonic clock; the tick comes when it ends.
    QTimer m_rest;
    // A new system zone shows at once, as a set clock does, in every clock that follows it.
    SystemZoneWatcher m_zoneWatcher{"/etc/localtime", [this] { woke(); }};
    std::function<void()> m_tick;
    bool m_stopped = false;
};

} // namespace horvane
