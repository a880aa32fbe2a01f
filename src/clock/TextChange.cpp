#include "clock/TextChange.h"

#include "base/CivilCalendar.h"

#include <algorithm>

namespace horvane {

namespace {

constexpr long long secondsPerMinute = 60;

long long floorMod(long long value, long long divisor) {
    const long long rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// The next whole second after the local second-of-day at which the beat count, taken as
// Internet time takes it (whole seconds times 10 / 864), steps on; the day's end for the last.
long long nextBeatSecondOfDay(long long secondOfDay) {
    const long long beat = secondOfDay * 10 / 864;
    // The first whole second s with s * 10 / 864 >= beat + 1.
    const long long next = ((beat + 1) * 864 + 9) / 10;
    return std::min<long long>(next, secondsPerDay);
}

long long nextChangeOf(const TextTiming& clock, long long utcSecond) {
    const long long local = utcSecond + clock.offsetSeconds;
    switch (clock.pace) {
    case TextPace::Second:
        return utcSecond + 1;
    case TextPace::Minute:
        return utcSecond + secondsPerMinute - floorMod(local, secondsPerMinute);
    case TextPace::Beat: {
        const long long ofDay = floorMod(local, secondsPerDay);
        return utcSecond + nextBeatSecondOfDay(ofDay) - ofDay;
    }
    case TextPace::Still:
        break;
    }
    return utcSecond + secondsPerMinute - floorMod(utcSecond, secondsPerMinute);
}

} // namespace

long long offsetOf(const LocalDateTime& local, long long utcSeconds) {
    return secondsSince1970({local.year, local.month, local.day},
                            {local.hour, local.minute, local.second}) -
           utcSeconds;
}

long long nextTextChange(const std::vector<TextTiming>& clocks, long long utcSecond) {
    long long earliest = nextChangeOf(TextTiming{}, utcSecond);
    for (const TextTiming& clock : clocks) {
        earliest = std::min(earliest, nextChangeOf(clock, utcSecond));
    }
    return earliest;
}

} // namespace horvane
