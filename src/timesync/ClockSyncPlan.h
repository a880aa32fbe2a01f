#pragma once

#include "base/CivilCalendar.h"
#include "base/Types.h"
#include "timesync/DaytimeLayouts.h"

#include <optional>

namespace horvane {

class SystemClock;

// Which pieces of the clock a query takes from the server; the other piece
// stays as the computer has it.
enum class SyncMode { DateOnly, TimeOnly, DateAndTime };

// The local date and time a query would set, and how far that lies from now.
struct ClockSyncTarget {
    CalendarDate date;
    ClockTime time;
    // Whole seconds between the moment that would be set and now.
    long long delta = 0;
    bool operator==(const ClockSyncTarget&) const = default;
};

// Works out what a reply would set: a UTC or zoned reading becomes this
// computer's local date and time first; the mode then picks the pieces. The
// delta is that of what the mode takes from the server: the whole moment when
// it takes both, so a right time on a wrong date is far off, and a server just
// past midnight of the next day a few seconds; only the time of day when it
// takes the time, compared the short way round midnight, the date kept being
// the local day that time falls on; none when it takes only the date, whose
// time of day is the one read now. Nothing when a piece the mode needs is
// unreadable. It neither reads the reply's layout nor sets nor shows anything.
std::optional<ClockSyncTarget> planClockSync(const DaytimeReading& reading, SyncMode mode,
                                             const LocalDateTime& now, const SystemClock& clock);

} // namespace horvane
