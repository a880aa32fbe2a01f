#pragma once

#include "base/Types.h"

#include <functional>

namespace horvane {

class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    // Calls tick just after each whole second of the wall clock, and at once when the system
    // clock is set or the machine resumes, until armClockTimer names a later second.
    virtual void startClockTimer(std::function<void()> tick) = 0;
    // The next tick comes just after the wall clock reaches utcSecond (seconds since 1970 UTC),
    // or sooner when the system clock is set; after it the timer goes back to whole seconds
    // unless armed again. A tick may arm the timer for the one after it.
    virtual void armClockTimer(long long utcSecond) = 0;
};

} // namespace horvane
