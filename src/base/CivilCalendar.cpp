/*
 * Converts between calendar dates and day counts from 1970-01-01, and checks that a date exists;
 * dateOfDayNumber undoes dayNumberOf.
 */
#include "base/CivilCalendar.h"

namespace horvane {

bool isRealDate(const CalendarDate& date) {
    static constexpr int days[12]{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes days, so days[month - 1] stays in range.
    if (date.month < 1 || date.month > 12 || date.day < 1) {
        return false;
    }
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int inMonth = date.month == 2 && leap ? 29 : days[date.month - 1];
    return date.day <= inMonth;
}

// Howard Hinnant's days-from-civil: eras of 400 years, each 146097 days long,
// with the year starting in March so that the leap day comes last.
long long dayNumberOf(const CalendarDate& date) {
    const long long year = date.month <= 2 ? date.year - 1LL : date.year;
    // Floors the division for negative years: year -1 gives era -1, not 0.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long month = date.month > 2 ? date.month - 3 : date.month + 9;
    // Days before month m, counted from March: m=1 (April) gives (153+2)/5 = 31.
    const long long dayOfYear = (153 * month + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the count of 1970-01-01 from 0000-03-01, so 1970-01-01 maps to 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateOfDayNumber(long long days) {
    // Shifts back to the March-based count before splitting into eras.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February count in the March-based year before their civil year, so they add one.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

} // namespace horvane
