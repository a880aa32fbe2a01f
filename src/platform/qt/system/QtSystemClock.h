#pragma once

#include "platform/qt/system/ZoneDatabase.h"
#include "ports/SystemClock.h"

namespace horvane {

// The system clock on Linux through the C library: the local date and time in the system's
// zone as it is now (a changed zone counts at the next reading), the zone database's zones, and
// setting the clock with clock_settime. It does not wake anyone when the clock or the zone
// changes; the clock timer does.
class QtSystemClock : public SystemClock {
public:
    LocalDateTime now() const override;
    LocalDateTime localTimeOf(long long utcSeconds) const override;
    long long utcNow() const override;
    // Milliseconds since 1970 UTC now, for the clock timer to tell how far a second is.
    virtual long long utcNowMilliseconds() const;
    std::shared_ptr<const ZoneRules> openZone(const std::string& zone) const override {
        return m_zones.open(zone);
    }
    std::vector<std::string> zoneNames() const override { return m_zones.names(); }
    bool canSetDate(int year, int month, int day) const override;
    ClockChange setTimeOfDay(int hour, int minute, int second) override;
    ClockChange setDate(int year, int month, int day) override;

private:
    ZoneDatabase m_zones;
};

} // namespace horvane
