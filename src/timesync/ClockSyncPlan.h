#pragma once

#include "platform/CivilCalendar.h"
#include "platform/Types.h"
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
// computer's local date and time first; the mode then picks the pieces, and
// the delta is taken over the whole moment. In time-only mode the times of day
// are compared the short way round midnight, and the date kept is the local
// day that time falls on, so a server just past midnight moves the clock a
// few seconds, never a day. Nothing when a piece the mode needs is
// unreadable. It neither reads the reply's layout nor sets nor shows anything.
std::optional<ClockSyncTarget> planClockSync(const DaytimeReading& reading, SyncMode mode,
                                             const LocalDateTime& now, const SystemClock& clock);

} // namespace horvane
