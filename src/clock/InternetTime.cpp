/*
 * Works out Internet time as text: the beat of the day and the date at the BMT line, both from a
 * local reading and a whole-hour offset. bmtTimeOf also turns UTC seconds into a BMT reading
 * through day numbers. The helpers divide with rounding toward minus infinity, so negative seconds
 * and out-of-range months land in the earlier day or year. countMonthDays builds month lengths on
 * these helpers, and internetDate uses them to roll the date back or forward when the offset
 * crosses midnight.
 */
#include "clock/InternetTime.h"

#include "base/CivilCalendar.h"
#include "clock/DateTimeFormat.h"

namespace horvane {

namespace {

// Rounds down for a positive divisor: floorDiv(-1, 12) is (-12)/12 = -1, where plain division
// gives 0.
long long floorDiv(long long value, long long divisor) {
    return value >= 0 ? value / divisor : (value - divisor + 1) / divisor;
}

// The day number of the first of the given month. Month numbers outside 1..12
// roll over into the neighbouring years, so callers may step months back and
// ahead freely.
long long daysToFirstOfMonth(long long year, long long month) {
    // Month 0 gives yearShift -1 and month 12 of the year before. Month 13 gives shift 1 and month
    // 1.
    const long long yearShift = floorDiv(month - 1, 12);
    return dayNumberOf(
        {static_cast<int>(year + yearShift), static_cast<int>(month - 12 * yearShift), 1});
}

// Adds one zero for 0..99, and twoDigits adds another for 0..9: 5 gives "005", 42 gives "042".
std::string threeDigits(long long value) {
    const int v = static_cast<int>(value);
    std::string text = v >= 0 && v < 100 ? "0" : "";
    text += twoDigits(v);
    return text;
}

} // namespace

std::string internetBeats(const LocalDateTime& now, int bmtOffset, bool withHundredths) {
    // Offset 2 at local 01:00 gives -1, wrapped to 23. Offset -3 at 22:00 gives 25, wrapped to 1.
    long long bmtHour = static_cast<long long>(now.hour) - bmtOffset;
    if (bmtOffset >= 0 && bmtHour < 0) {
        bmtHour += 24;
    } else if (bmtOffset <= 0 && bmtHour > 23) {
        bmtHour -= 24;
    }
    const long long seconds = 3600 * bmtHour + 60LL * now.minute + now.second;
    // A beat lasts 86.4 seconds; scaled by ten to stay in whole numbers.
    const long long beats = (seconds * 10) / 864;
    std::string text = threeDigits(beats);
    if (withHundredths) {
        const long long hundredths = ((seconds * 1000) / 864) % 100;
        text += '.';
        text += twoDigits(static_cast<int>(hundredths));
    }
    return text;
}

std::string internetDate(const LocalDateTime& now, int bmtOffset, const RegionalNames& names) {
    const long long bmtHour = static_cast<long long>(now.hour) - bmtOffset;
    int day = now.day;
    int month = now.month;
    int year = now.year % 100;
    if (bmtOffset >= 0 && bmtHour < 0) {
        if (--day == 0) {
            // Stepping back from the first of a month takes the previous month's length, for
            // example 29 on 1 March 2024.
            day = countMonthDays(now, 1, 0);
            if (--month == 0) {
                month = 12;
                year = year == 0 ? 99 : year - 1;
            }
        }
    } else if (bmtOffset < 0 && bmtHour > 23) {
        if (++day > countMonthDays(now, 0, 1)) {
            day = 1;
            if (++month == 13) {
                month = 1;
                year = year == 99 ? 0 : year + 1;
            }
        }
    } else {
        return formatDateTime("dd.mm.yy", FormatKind::Date, now, names);
    }
    return twoDigits(day) + "." + twoDigits(month) + "." + twoDigits(year);
}

LocalDateTime bmtTimeOf(long long utcSeconds) {
    constexpr long long bmtAheadOfUtc = 3600;
    const long long seconds = utcSeconds + bmtAheadOfUtc;
    // Flooring keeps ofDay within 0..86399 even before 1970.
    const long long days = floorDiv(seconds, secondsPerDay);
    const long long ofDay = seconds - days * secondsPerDay;
    const CalendarDate date = dateOfDayNumber(days);
    LocalDateTime bmt;
    bmt.year = date.year;
    bmt.month = date.month;
    bmt.day = date.day;
    bmt.hour = static_cast<int>(ofDay / 3600);
    bmt.minute = static_cast<int>(ofDay / 60 % 60);
    bmt.second = static_cast<int>(ofDay % 60);
    constexpr long long thursday = 4; // the weekday of 1970-01-01
    // The result counts from Sunday as 0: day 0 gives 4, and day -1 gives 3.
    bmt.weekday = static_cast<int>(days + thursday - 7 * floorDiv(days + thursday, 7));
    return bmt;
}

// For a reading in January 2024, (1, 0) runs from 1 December 2023 to 1 January 2024, which gives
// 31.
int countMonthDays(const LocalDateTime& now, int monthsBack, int monthsAhead) {
    const long long from =
        daysToFirstOfMonth(now.year, static_cast<long long>(now.month) - monthsBack);
    const long long to =
        daysToFirstOfMonth(now.year, static_cast<long long>(now.month) + monthsAhead);
    return static_cast<int>(to - from);
}

} // namespace horvane
