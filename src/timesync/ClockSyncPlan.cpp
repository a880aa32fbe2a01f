#include "timesync/ClockSyncPlan.h"

#include "ports/SystemClock.h"

#include <cstdlib>

namespace horvane {

namespace {

struct LocalPieces {
    std::optional<CalendarDate> date;
    std::optional<ClockTime> time;
};

// The reading in this computer's local time. A server's own wall clock is
// taken as it stands; a UTC or zoned one goes through this computer's zone,
// daylight saving included.
LocalPieces localPiecesOf(const DaytimeReading& reading, const SystemClock& clock) {
    if (!reading.utcOffsetSeconds) {
        return {reading.date, reading.time};
    }
    if (!reading.date || !reading.time) {
        return {};
    }
    const long long utc =
        secondsSince1970(*reading.date, *reading.time) - *reading.utcOffsetSeconds;
    const LocalDateTime local = clock.localTimeOf(utc);
    return {CalendarDate{local.year, local.month, local.day},
            ClockTime{local.hour, local.minute, local.second}};
}

} // namespace

std::optional<ClockSyncTarget> planClockSync(const DaytimeReading& reading, SyncMode mode,
                                             const LocalDateTime& now, const SystemClock& clock) {
    const CalendarDate today{now.year, now.month, now.day};
    const ClockTime timeNow{now.hour, now.minute, now.second};
    const LocalPieces server = localPiecesOf(reading, clock);
    switch (mode) {
    case SyncMode::DateOnly: {
        if (!server.date) {
            return std::nullopt;
        }
        // The time of day set is the one read now, so it is off by nothing: a wrong date is
        // mended whatever the maximum, which guards the time of day.
        return ClockSyncTarget{*server.date, timeNow, 0};
    }
    case SyncMode::TimeOnly: {
        if (!server.time) {
            return std::nullopt;
        }
        // The short way round midnight: at most half a day either way.
        int ahead = secondsOfDay(*server.time) - secondsOfDay(timeNow);
        if (ahead > secondsPerDay / 2) {
            ahead -= secondsPerDay;
        } else if (ahead < -secondsPerDay / 2) {
            ahead += secondsPerDay;
        }
        const int landsAt = secondsOfDay(timeNow) + ahead;
        const long long dayShift = landsAt >= secondsPerDay ? 1 : (landsAt < 0 ? -1 : 0);
        return ClockSyncTarget{dateOfDayNumber(dayNumberOf(today) + dayShift), *server.time,
                               std::abs(ahead)};
    }
    case SyncMode::DateAndTime:
        break;
    }
    if (!server.date || !server.time) {
        return std::nullopt;
    }
    const long long apart =
        secondsSince1970(*server.date, *server.time) - secondsSince1970(today, timeNow);
    return ClockSyncTarget{*server.date, *server.time, std::llabs(apart)};
}

} // namespace horvane
