/*
 * Checks the Internet time functions. internetBeats turns a local time and an hour offset into the
 * beat count of the BMT day, and internetDate gives that day's date as dd.mm.yy. countMonthDays
 * adds up the lengths of whole months around a date, and bmtTimeOf turns UTC seconds into a BMT
 * LocalDateTime. The expected beats and dates all follow from a BMT hour equal to the local hour
 * minus the offset, wrapped into 0 to 23 and moving the date by a day when it wraps.
 */
#include "clock/InternetTime.h"

#include "support/EnglishNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane {
namespace {

LocalDateTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    LocalDateTime when;
    when.year = year;
    when.month = month;
    when.day = day;
    when.hour = hour;
    when.minute = minute;
    when.second = second;
    return when;
}

LocalDateTime timeOfDay(int hour, int minute, int second) {
    return at(1999, 8, 7, hour, minute, second);
}

struct BeatsCase {
    int bmtOffset;
    LocalDateTime now;
    std::string withHundredths;
    std::string withoutHundredths;
};

TEST(InternetTimeTest, BeatsCountTheDayAtTheBmtLine) {
    // A beat is 86.4 seconds and the expected values truncate. Offset -8 at 14:05:09 gives BMT
    // 22:05:09, and 79509 / 86.4 = 920.243, so 920.24 and 920. 23:59:59 gives 999.988, so 999.98
    // rather than 1000.
    const std::vector<BeatsCase> cases{
        {-8, timeOfDay(14, 5, 9), "920.24", "920"},
        {0, timeOfDay(12, 0, 0), "500.00", "500"},
        {0, timeOfDay(0, 0, 1), "000.01", "000"},
        {0, timeOfDay(0, 21, 36), "015.00", "015"},
        {0, timeOfDay(23, 59, 59), "999.98", "999"},
        // The BMT hour wraps into the previous or the next day.
        {1, timeOfDay(0, 0, 0), "958.33", "958"},
        {12, timeOfDay(11, 0, 0), "958.33", "958"},
        {-1, timeOfDay(23, 30, 0), "020.83", "020"},
        {-12, timeOfDay(12, 0, 0), "000.00", "000"},
        // No wrap when the BMT hour stays within the day.
        {1, timeOfDay(1, 0, 0), "000.00", "000"},
        {-1, timeOfDay(22, 59, 59), "999.98", "999"},
    };
    for (const BeatsCase& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.bmtOffset) + " at " + std::to_string(c.now.hour) +
                     ":" + std::to_string(c.now.minute) + ":" + std::to_string(c.now.second));
        EXPECT_EQ(internetBeats(c.now, c.bmtOffset, true), c.withHundredths);
        EXPECT_EQ(internetBeats(c.now, c.bmtOffset, false), c.withoutHundredths);
    }
}

struct DateCase {
    int bmtOffset;
    LocalDateTime now;
    std::string expected;
};

TEST(InternetTimeTest, DateFollowsTheBmtLineAcrossMidnight) {
    // Offset 1 at 00:30 puts BMT at 23:30 of the day before. So 1 March 2001 gives 28.02.01, leap
    // year 2000 gives 29.02.00, and 1900 does not. Offset -12 at noon on 31 December 2099 reaches
    // the next year, whose two digits are 00.
    const std::vector<DateCase> cases{
        // Back a day, into the previous month and year.
        {1, at(2001, 3, 1, 0, 30), "28.02.01"},
        {1, at(2000, 3, 1, 0, 30), "29.02.00"},
        {1, at(1900, 3, 1, 0, 30), "28.02.00"},
        {1, at(2001, 5, 1, 0, 30), "30.04.01"},
        {1, at(2000, 1, 1, 0, 30), "31.12.99"},
        {12, at(2000, 1, 1, 11, 0), "31.12.99"},
        {1, at(2001, 3, 15, 0, 30), "14.03.01"},
        // Ahead a day, into the next month and year.
        {-1, at(1999, 12, 31, 23, 30), "01.01.00"},
        {-1, at(2001, 4, 30, 23, 30), "01.05.01"},
        {-1, at(2001, 4, 29, 23, 30), "30.04.01"},
        {-1, at(2001, 2, 28, 23, 30), "01.03.01"},
        {-1, at(2000, 2, 28, 23, 30), "29.02.00"},
        {-12, at(2099, 12, 31, 12, 0), "01.01.00"},
        // Same day at BMT.
        {-8, at(1999, 8, 7, 14, 5, 9), "07.08.99"},
        {1, at(2001, 3, 1, 1, 0), "01.03.01"},
        {-1, at(2001, 4, 30, 22, 59), "30.04.01"},
        {0, at(2000, 1, 1, 0, 0), "01.01.00"},
    };
    const EnglishNames names;
    for (const DateCase& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.bmtOffset) + " on " + std::to_string(c.now.year) +
                     "-" + std::to_string(c.now.month) + "-" + std::to_string(c.now.day) + " " +
                     std::to_string(c.now.hour) + "h");
        EXPECT_EQ(internetDate(c.now, c.bmtOffset, names), c.expected);
    }
}

struct MonthDaysCase {
    int year;
    int month;
    int back;
    int ahead;
    int expected;
};

TEST(InternetTimeTest, CountMonthDaysSpansWholeMonths) {
    // ahead counts from the date's own month and back from the month before it. 2023-12 ahead 2 is
    // 31 + 31 = 62, 2001-01 back 12 is all of 2000, 366, and no months give 0.
    const std::vector<MonthDaysCase> cases{
        {2024, 2, 0, 1, 29},   {2023, 2, 0, 1, 28},  {2100, 2, 0, 1, 28},  {2400, 2, 0, 1, 29},
        {2024, 1, 1, 0, 31},   {2023, 12, 0, 1, 31}, {2001, 4, 0, 1, 30},  {2000, 3, 1, 0, 29},
        {1900, 3, 1, 0, 28},   {2000, 3, 2, 0, 60},  {2023, 12, 0, 2, 62}, {2024, 1, 0, 12, 366},
        {2001, 1, 12, 0, 366}, {2024, 5, 0, 0, 0},
    };
    for (const MonthDaysCase& c : cases) {
        EXPECT_EQ(countMonthDays(at(c.year, c.month, 15, 12, 0), c.back, c.ahead), c.expected)
            << c.year << "-" << c.month << " back " << c.back << " ahead " << c.ahead;
    }
}

// The BMT line is an hour ahead of UTC all year: the date turns an hour before UTC's midnight.
TEST(InternetTimeTest, BmtTimeIsAnHourAheadOfUtc) {
    // Each BMT time is UTC plus one hour, with the weekday last and 0 for Sunday. 946682999 is
    // 23:29:59 UTC on 31 December 1999 and lands on 1 January 2000, and -3601 shows that times
    // before 1970 convert the same way.
    const struct {
        long long utc;
        LocalDateTime bmt;
    } cases[] = {
        {0, {1970, 1, 1, 1, 0, 0, 4}},
        {934'034'709, {1999, 8, 7, 15, 5, 9, 6}},
        {946'682'999, {2000, 1, 1, 0, 29, 59, 6}}, // 1999-12-31 23:29:59 UTC
        {1'709'247'600, {2024, 3, 1, 0, 0, 0, 5}}, // 2024-02-29 23:00:00 UTC
        {-3'601, {1969, 12, 31, 23, 59, 59, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bmtTimeOf(c.utc), c.bmt) << c.utc;
    }
}

} // namespace
} // namespace horvane
