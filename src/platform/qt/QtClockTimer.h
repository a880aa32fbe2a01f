#pragma once

#include "platform/Platform.h"
#include "platform/qt/SystemZoneWatcher.h"
#include "platform/qt/WallClockTimer.h"

#include <functional>

namespace horvane {

// The one timer of the clocks: a tick just after each whole second of the wall clock, or at the
// second the last tick armed it for, and at once when the system clock is set, the machine
// resumes or the system zone changes. It does not know what a tick draws.
class QtClockTimer : public ClockTimer {
public:
    explicit QtClockTimer(const SystemClock& clock) : m_clock(clock) {}

    void startClockTimer(std::function<void()> tick) override;
    void armClockTimer(long long utcSecond) override;
    // No tick comes any more, however the timer is armed: the program is ending.
    void stop();

private:
    // The timer woke: it is armed for the next whole second, then the tick may arm it later.
    void woke();

    const SystemClock& m_clock;
    WallClockTimer m_timer{[this] { woke(); }};
    // A new system zone shows at once, as a set clock does, in every clock that follows it.
    SystemZoneWatcher m_zoneWatcher{"/etc/localtime", [this] { woke(); }};
    std::function<void()> m_tick;
    bool m_stopped = false;
};

} // namespace horvane
