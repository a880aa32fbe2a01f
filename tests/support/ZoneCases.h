#pragma once

#include "base/CivilCalendar.h"
#include "base/Types.h"
#include "ports/SystemClock.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// A moment in UTC and what a clock in a zone shows then; none for a name the zone database does
// not hold. Each platform's clock runs the same cases, so the fake is known to agree with the
// real zone database.
struct ZoneCase {
    const char* what;
    std::string zone;
    long long utc;
    std::optional<LocalDateTime> shown;
};

inline long long utcOf(int year, int month, int day, int hour, int minute, int second) {
    return secondsSince1970({year, month, day}, {hour, minute, second});
}

inline const std::vector<ZoneCase>& zoneCases() {
    // Weekdays count from Sunday as 0. 2026-03-29 and 2026-10-25 are the last Sundays of March
    // and October, 2026-04-05 and 2026-10-04 the first Sundays of April and October.
    static const std::vector<ZoneCase> cases{
        {"half-hour zone, past midnight", "Asia/Kolkata", utcOf(2026, 7, 1, 18, 30, 5),
         LocalDateTime{2026, 7, 2, 0, 0, 5, 4}},
        {"an older name the database keeps as a link", "Asia/Calcutta",
         utcOf(2026, 7, 1, 18, 30, 5), LocalDateTime{2026, 7, 2, 0, 0, 5, 4}},
        {"quarter-hour zone", "Asia/Kathmandu", utcOf(2026, 1, 15, 12, 0, 0),
         LocalDateTime{2026, 1, 15, 17, 45, 0, 4}},
        {"Lord Howe, last second of its half-hour daylight saving", "Australia/Lord_Howe",
         utcOf(2026, 4, 4, 14, 59, 59), LocalDateTime{2026, 4, 5, 1, 59, 59, 0}},
        {"Lord Howe, back half an hour", "Australia/Lord_Howe", utcOf(2026, 4, 4, 15, 0, 0),
         LocalDateTime{2026, 4, 5, 1, 30, 0, 0}},
        {"Lord Howe, last second of standard time", "Australia/Lord_Howe",
         utcOf(2026, 10, 3, 15, 29, 59), LocalDateTime{2026, 10, 4, 1, 59, 59, 0}},
        {"Lord Howe, on half an hour", "Australia/Lord_Howe", utcOf(2026, 10, 3, 15, 30, 0),
         LocalDateTime{2026, 10, 4, 2, 30, 0, 0}},
        {"Chatham in winter, +12:45", "Pacific/Chatham", utcOf(2026, 7, 1, 0, 0, 0),
         LocalDateTime{2026, 7, 1, 12, 45, 0, 3}},
        {"Chatham in summer, +13:45", "Pacific/Chatham", utcOf(2026, 1, 1, 0, 0, 0),
         LocalDateTime{2026, 1, 1, 13, 45, 0, 4}},
        {"London, last second before the spring gap", "Europe/London",
         utcOf(2026, 3, 29, 0, 59, 59), LocalDateTime{2026, 3, 29, 0, 59, 59, 0}},
        {"London, across the spring gap", "Europe/London", utcOf(2026, 3, 29, 1, 0, 0),
         LocalDateTime{2026, 3, 29, 2, 0, 0, 0}},
        {"London, 01:30 the first time", "Europe/London", utcOf(2026, 10, 25, 0, 30, 0),
         LocalDateTime{2026, 10, 25, 1, 30, 0, 0}},
        {"London, 01:30 the second time", "Europe/London", utcOf(2026, 10, 25, 1, 30, 0),
         LocalDateTime{2026, 10, 25, 1, 30, 0, 0}},
        {"a day ahead of UTC", "Pacific/Kiritimati", utcOf(2026, 1, 1, 10, 0, 0),
         LocalDateTime{2026, 1, 2, 0, 0, 0, 5}},
        {"a day behind UTC", "Pacific/Pago_Pago", utcOf(2026, 1, 1, 5, 0, 0),
         LocalDateTime{2025, 12, 31, 18, 0, 0, 3}},
        {"a year ahead of UTC", "Asia/Tokyo", utcOf(2026, 12, 31, 15, 0, 0),
         LocalDateTime{2027, 1, 1, 0, 0, 0, 5}},
        {"unknown name", "Nowhere/Land", utcOf(2026, 1, 1, 0, 0, 0), std::nullopt},
        {"empty name", "", utcOf(2026, 1, 1, 0, 0, 0), std::nullopt},
        {"a folder of the database", "Europe", utcOf(2026, 1, 1, 0, 0, 0), std::nullopt},
        {"a name in the wrong case", "europe/london", utcOf(2026, 1, 1, 0, 0, 0), std::nullopt},
        {"text that reads as a zone rule", "XYZ", utcOf(2026, 1, 1, 0, 0, 0), std::nullopt},
        {"a fixed offset", "UTC+05:30", utcOf(2026, 1, 1, 0, 0, 0), std::nullopt},
        {"a path out of the database", "../../../etc/passwd", utcOf(2026, 1, 1, 0, 0, 0),
         std::nullopt},
    };
    return cases;
}

// What a platform's clock shows in a zone at a moment: the zone opened, then asked; none when
// the zone does not open.
inline std::optional<LocalDateTime> timeIn(const SystemClock& clock, const std::string& zone,
                                           long long utc) {
    const std::shared_ptr<const ZoneRules> opened = clock.openZone(zone);
    return opened ? std::optional<LocalDateTime>(opened->timeOf(utc)) : std::nullopt;
}

// A shown time as text ("2026-03-29 02:00:00 Sun"), or "none": the cases compare these, so a
// failure reads as times rather than bytes.
inline std::string describe(const std::optional<LocalDateTime>& time) {
    if (!time) {
        return "none";
    }
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const bool realWeekday = time->weekday >= 0 && time->weekday <= 6;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %s", time->year, time->month,
                  time->day, time->hour, time->minute, time->second,
                  realWeekday ? weekdays[time->weekday] : "weekday?");
    return text;
}

} // namespace horvane
