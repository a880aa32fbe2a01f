#pragma once

#include <optional>

namespace horvane {

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const ClockTime&) const = default;
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

constexpr int secondsPerDay = 86'400;

// Day arithmetic on the proleptic Gregorian calendar, counted from 1970-01-01
// as day 0, for any year a daytime line can hold. It knows nothing of time
// zones: callers count wall-clock or UTC days as they need.
bool isRealDate(const CalendarDate& date);
long long dayNumberOf(const CalendarDate& date);
CalendarDate dateOfDayNumber(long long days);

inline int secondsOfDay(const ClockTime& time) {
    return (time.hour * 60 + time.minute) * 60 + time.second;
}

inline long long secondsSince1970(const CalendarDate& date, const ClockTime& time) {
    return dayNumberOf(date) * secondsPerDay + secondsOfDay(time);
}

} // namespace horvane
