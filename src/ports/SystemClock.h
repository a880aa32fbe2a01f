#pragma once

#include "base/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// One zone of the zone database, opened: the local date and time there (daylight saving
// included) of any moment. Asking it reads no file and looks up no name.
class ZoneRules {
public:
    virtual ~ZoneRules() = default;
    // The local date and time of a moment in seconds since 1970 UTC.
    virtual LocalDateTime timeOf(long long utcSeconds) const = 0;
};

// How a change of the system clock went. A refusal for want of the right to
// set the clock is told apart from one about the value, so that the user is
// told which of the two to mend.
enum class ClockChange { Done, NotPermitted, Refused };

class SystemClock {
public:
    virtual ~SystemClock() = default;
    virtual LocalDateTime now() const = 0;
    // The local date and time (this computer's zone, with daylight saving) of
    // a moment given in seconds since 1970-01-01 00:00:00 UTC.
    virtual LocalDateTime localTimeOf(long long utcSeconds) const = 0;
    // Seconds since 1970-01-01 00:00:00 UTC now.
    virtual long long utcNow() const = 0;
    // The named IANA zone, opened from the zone database; null when the database does not hold
    // the name (empty names included). Opening reads the database, so a caller opens a zone
    // once and keeps it, rather than once a tick.
    virtual std::shared_ptr<const ZoneRules> openZone(const std::string& zone) const = 0;
    // The zone database's IANA names ("Europe/London"), sorted, no duplicates.
    virtual std::vector<std::string> zoneNames() const = 0;
    // True when the system clock can hold this local date with the current
    // time of day: a real day within the range the system accepts.
    virtual bool canSetDate(int year, int month, int day) const = 0;
    virtual ClockChange setTimeOfDay(int hour, int minute, int second) = 0;
    virtual ClockChange setDate(int year, int month, int day) = 0;
};

} // namespace horvane
