#include "support/FakeSystemClock.h"

#include "base/CivilCalendar.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace horvane {

namespace {

// The local time of a moment under a TZ value, through the C library. The process's own TZ is
// put back at once, so no other test sees it changed; the tests run on one thread.
LocalDateTime timeUnderTz(const std::string& tz, long long utcSeconds) {
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TZ", tz.c_str(), 1);
    tzset();
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::string zoneFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// The C library quietly takes a name it cannot find as UTC, so the zone file itself decides
// whether the database holds the name.
bool isZoneName(const std::string& zone) {
    if (zone.empty() || zone.front() == '/' || zone.find(':') != std::string::npos ||
        ("/" + zone + "/").find("/../") != std::string::npos) {
        return false;
    }
    std::ifstream file(zoneFolder() + "/" + zone, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, sizeof magic) && std::string(magic, sizeof magic) == "TZif";
}

// A zone of the real database, through the C library's TZ.
class ZoneUnderTz : public ZoneRules {
public:
    explicit ZoneUnderTz(std::string tz) : m_tz(std::move(tz)) {}
    LocalDateTime timeOf(long long utcSeconds) const override {
        return timeUnderTz(m_tz, utcSeconds);
    }

private:
    const std::string m_tz;
};

} // namespace

LocalDateTime FakeSystemClock::localTimeOf(long long utcSeconds) const {
    return timeUnderTz(zone, utcSeconds);
}

std::shared_ptr<const ZoneRules> FakeSystemClock::openZone(const std::string& zoneName) const {
    ++zoneLookups;
    if (!isZoneName(zoneName)) {
        return nullptr;
    }
    return std::make_shared<const ZoneUnderTz>(":" + zoneName);
}

std::vector<std::string> FakeSystemClock::zoneNames() const {
    if (zoneList) {
        return *zoneList;
    }
    // The database's own zones, as its source lists them ("Z name offset ...").
    std::vector<std::string> names;
    std::ifstream source(zoneFolder() + "/tzdata.zi");
    std::string line;
    while (std::getline(source, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::string name;
        if (fields >> kind >> name && kind == "Z") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool FakeSystemClock::canSetDate(int year, int month, int day) const {
    // As a Linux system clock: nothing before 1970, nothing a real calendar lacks.
    return year >= 1970 && year <= 2200 && isRealDate({year, month, day});
}

ClockChange FakeSystemClock::setTimeOfDay(int hour, int minute, int second) {
    calls.push_back("set time " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                    std::to_string(second));
    if (clockAnswer != ClockChange::Done) {
        return clockAnswer;
    }
    clock.hour = hour;
    clock.minute = minute;
    clock.second = second;
    return ClockChange::Done;
}

ClockChange FakeSystemClock::setDate(int year, int month, int day) {
    calls.push_back("set date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                    std::to_string(day));
    if (clockAnswer != ClockChange::Done) {
        return clockAnswer;
    }
    clock.year = year;
    clock.month = month;
    clock.day = day;
    return ClockChange::Done;
}

} // namespace horvane
