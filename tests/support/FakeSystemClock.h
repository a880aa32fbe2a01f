#pragma once

#include "ports/ClockTimer.h"
#include "ports/SystemClock.h"
#include "support/FakeRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// A settable clock and its one timer, fired by the test: the time of day and the UTC moment it
// answers, a zone given as a POSIX TZ text, the real zone database, and changes of the clock
// recorded and answered as the test says.
class FakeSystemClock : public virtual ClockTimer,
                        public virtual SystemClock,
                        public virtual FakeRecord {
public:
    // ClockTimer
    void startClockTimer(std::function<void()> tick) override { timerTick = std::move(tick); }
    void armClockTimer(long long utcSecond) override { armedSecond = utcSecond; }

    // SystemClock
    LocalDateTime now() const override { return clock; }
    LocalDateTime localTimeOf(long long utcSeconds) const override;
    long long utcNow() const override { return utc; }
    // Through the real zone database, so that the fake agrees with the system.
    std::shared_ptr<const ZoneRules> openZone(const std::string& zoneName) const override;
    std::vector<std::string> zoneNames() const override;
    bool canSetDate(int year, int month, int day) const override;
    ClockChange setTimeOfDay(int hour, int minute, int second) override;
    ClockChange setDate(int year, int month, int day) override;

    LocalDateTime clock{1999, 8, 7, 14, 5, 9, 6};
    // The moment utcNow answers: the same as `clock` in the default zone. A test that moves one
    // moves the other where both count.
    long long utc = 934'034'709;
    // How many zones were opened (names looked up in the database).
    mutable int zoneLookups = 0;
    // What zoneNames answers; unset, the zones of the real database.
    std::optional<std::vector<std::string>> zoneList;
    // The zone of localTimeOf as a POSIX TZ text: "UTC0", "IST-5:30",
    // "CET-1CEST,M3.5.0,M10.5.0/3" (no zone database needed).
    std::string zone = "UTC0";
    // What the system answers to a change of the clock; the clock changes only on Done.
    ClockChange clockAnswer = ClockChange::Done;
    std::function<void()> timerTick;
    // The second the clock timer was last armed for; unset until it is.
    std::optional<long long> armedSecond;
};

} // namespace horvane
