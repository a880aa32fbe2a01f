#pragma once

#include "base/Types.h"

#include <vector>

namespace horvane {

// When a clock's text can next change, worked out from what it shows and the wall clock alone,
// so that the program sleeps between changes instead of waking every second. It does not read
// the clock, draw, or arm any timer.

// How often a clock's text changes with time. Every text is made from whole seconds, so each
// change falls on a whole second of UTC.
enum class TextPace {
    Still,  // the timer never changes it (a date alone is composed when the settings apply)
    Second, // seconds shown, or Internet time with hundredths of a beat
    Minute, // minutes, hours or a date beside the time; an hour alone wakes each minute too
    Beat,   // Internet time in whole beats of 86.4 seconds
};

// One clock's pace and the offset of the time its text counts in: the clock's zone for its own
// time, the system zone less the BMT offset for Internet time (seconds ahead of UTC).
struct TextTiming {
    TextPace pace = TextPace::Still;
    long long offsetSeconds = 0;
    bool operator==(const TextTiming&) const = default;
};

// Seconds the local time is ahead of UTC at utcSeconds, as a zone read gives it.
long long offsetOf(const LocalDateTime& local, long long utcSeconds);

// The first whole second of UTC after utcSecond at which any of the clocks' texts changes. It is
// never later than the next whole minute of UTC, so that a change of daylight saving (always on
// a minute) shows in Internet time too, and the program looks in at least once a minute.
long long nextTextChange(const std::vector<TextTiming>& clocks, long long utcSecond);

} // namespace horvane
