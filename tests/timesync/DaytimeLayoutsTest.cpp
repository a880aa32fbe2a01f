/*
 * Checks the daytime reply readers: whole lines in each server layout, the time and date pieces on
 * their own, where a ctime line is cut, and the day-number calendar. A line is read into an
 * optional date, time and UTC offset. `describe` folds such a reading into one comparable text, so
 * each case is a single string check. Every unreadable case expects all three parts absent, not a
 * partial reading.
 */
#include "timesync/DaytimeLayouts.h"

// The reply layouts real daytime servers send, read into date, time and zone; and the fixed
// places of the ctime layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace horvane {
namespace {

// "2026-12-13 10:51:16 +0" style text of a reading, "-" for an unreadable piece and "local"
// for a server's own wall clock.
std::string describe(const DaytimeReading& reading) {
    // Each buffer keeps "-" unless its piece was read; 16 bytes hold the ten characters of a date
    // and the NUL, and `snprintf` truncates an oversized year.
    char date[16] = "-";
    char time[16] = "-";
    if (reading.date) {
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", reading.date->year, reading.date->month,
                      reading.date->day);
    }
    if (reading.time) {
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", reading.time->hour, reading.time->minute,
                      reading.time->second);
    }
    // An offset prints as signed seconds, so "+0100" shows as 3600 and "-0930" as -34200; no
    // offset means the server's own clock, shown as "local".
    const std::string zone =
        reading.utcOffsetSeconds ? std::to_string(*reading.utcOffsetSeconds) : std::string("local");
    return std::string(date) + " " + time + " " + zone;
}

// "Dec 13 10:51:16 2026" shows the time read without the date: its time is found from the end,
// while the date's fixed places no longer line up.
TEST(DaytimeLayoutsTest, EachServerLayoutGivesItsMomentAndZone) {
    const struct {
        const char* line;
        const char* reading;
    } cases[] = {
        // ctime: the server's wall clock, cut at fixed places.
        {"Sun Dec 13 10:51:16 2026", "2026-12-13 10:51:16 local"},
        {"Sat Aug  5 14:00:00 1999", "1999-08-05 14:00:00 local"},
        {"Sun Dec 13 10:51:16 2026 UTC", "2026-12-13 10:51:16 local"},
        {"Dec 13 10:51:16 2026", "- 10:51:16 local"},
        // NIST: Modified Julian Date, two-digit year, UTC.
        {"61387 26-12-13 10:51:16 00 0 0 123.4 UTC(NIST) *", "2026-12-13 10:51:16 0"},
        {"61387 26-12-13 10:51:16 00 0 0   0.0 UTC(NIST) *", "2026-12-13 10:51:16 0"},
        {"60291 23-12-13 08:06:08 00 0 0  50.0 UTC(NIST) *", "2023-12-13 08:06:08 0"},
        {"61387 26-12-13 10:51:16 UTC(NIST)", "2026-12-13 10:51:16 0"},
        // The day number and the date must name the same day.
        {"61388 26-12-13 10:51:16 00 0 0 123.4 UTC(NIST) *", "- - local"},
        {"61387 26-12-13 10:51:16 00 0 0 123.4 UTC *", "- - local"},
        {"61387 26-12-13 24:51:16 00 0 0 123.4 UTC(NIST) *", "- - local"},
        {"6138 26-12-13 10:51:16 00 0 0 123.4 UTC(NIST) *", "- - local"},
        // xinetd: day, month in any letter case, year, time, zone.
        {"13 DEC 2026 10:27:45 UTC", "2026-12-13 10:27:45 0"},
        {"13 dec 2026 10:27:45 gmt", "2026-12-13 10:27:45 0"},
        {"13 Dec 2026 10:27:45 Z", "2026-12-13 10:27:45 0"},
        {"3 Dec 2026 10:27:45 UTC", "2026-12-03 10:27:45 0"},
        {"13 DEC 2026 10:27:45 +0100", "2026-12-13 10:27:45 3600"},
        {"13 DEC 2026 10:27:45 +05:30", "2026-12-13 10:27:45 19800"},
        {"13 DEC 2026 10:27:45 -0930", "2026-12-13 10:27:45 -34200"},
        {"13 DEC 2026 10:27:45 UTC  ", "2026-12-13 10:27:45 0"},
        // A zone named by letters other than UTC is ambiguous; no other layout reads.
        {"13 DEC 2026 10:27:45 CET", "- - local"},
        {"13 DEC 2026 10:27:45 +2400", "- - local"},
        {"13 DEC 2026 10:27:45 +01", "- - local"},
        {"30 FEB 2026 10:27:45 UTC", "- - local"},
        {"13 DEC 2026 10:27:45", "- - local"},
        {"13 DEZ 2026 10:27:45 UTC", "- - local"},
        {"2026-12-13 10:51:16", "- - local"},
        {"", "- - local"},
    };
    // `SCOPED_TRACE` names the reply line when a case fails, since all cases share one assertion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(describe(DaytimeLayouts::read(c.line)), c.reading);
    }
}

// A time piece must be exactly eight characters, two digits per field, hour below 24 and minute
// and second below 60; blanks, signs and trailing text are refused.
TEST(DaytimeLayoutsTest, TimeOfDayIsTwoDigitsEachWithinTheDay) {
    const struct {
        const char* piece;
        bool readable;
    } cases[] = {
        {"00:00:00", true},  {"23:59:59", true},  {"24:00:00", false},  {"12:60:00", false},
        {"12:00:60", false}, {" 7:21:22", false}, {"7:21:22 ", false},  {"07-21-22", false},
        {"07:21:2", false},  {"+7:21:22", false}, {"07:21:22x", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(readTimePiece(c.piece).has_value(), c.readable);
    }
    // The parentheses keep the braced initializer's commas from splitting the macro's arguments.
    EXPECT_EQ(readTimePiece("07:21:22"), (ClockTime{7, 21, 22}));
}

TEST(DaytimeLayoutsTest, DateIsAnEnglishMonthADayAndAFourDigitYear) {
    const struct {
        const char* piece;
        // Read dates pack as year*10000+month*100+day, so Dec 13 2026 gives 20261213. Zero can
        // mark failure because a year of 0000 is refused.
        int ymd; // 0: unreadable
    } cases[] = {
        {"Dec 13 2026", 20261213}, {"Aug  5 1999", 19990805}, {"Aug 5  1999", 19990805},
        {"aug  5 1999", 19990805}, {"AUG 05 1999", 19990805}, {"Feb 29 2024", 20240229},
        {"Feb 29 2000", 20000229}, {"Feb 29 2023", 0},        {"Feb 29 1900", 0},
        {"Feb 30 2026", 0},        {"Sep 31 2026", 0},        {"Dec  0 2026", 0},
        {"Dec 32 2026", 0},        {"Dec 13 26", 0},          {"Dec 13 20261", 0},
        {"Dez 13 2026", 0},        {"December 13 2026", 0},   {"13 Dec 2026", 0},
        {"Dec 13 0000", 0},        {"Dec 1x 2026", 0},        {"Dec 13", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        const std::optional<CalendarDate> date = readDatePiece(c.piece);
        EXPECT_EQ(date ? date->year * 10000 + date->month * 100 + date->day : 0, c.ymd);
    }
}

// A 24-character ctime line has the month and day at characters 4 to 9, the year as its last four,
// and the time in the eight characters ending five from the end. A shorter line shifts the
// month-and-day place onto other text ("13 07:"), while the time still lands. For "abc", each
// piece comes back as the whole line, which the tests expect.
TEST(DaytimeLayoutsTest, CtimePiecesAreCutAtFixedPlacesOrFromTheEnd) {
    EXPECT_EQ(datePieceOf("Sat Aug  5 14:00:00 1999"), "Aug  5 1999");
    EXPECT_EQ(timePieceOf("Sat Aug  5 14:00:00 1999"), "14:00:00");
    EXPECT_EQ(datePieceOf("Dec 13 07:21:22 2026"), "13 07: 2026");
    EXPECT_EQ(timePieceOf("Dec 13 07:21:22 2026"), "07:21:22");
    EXPECT_EQ(datePieceOf("abc"), "abc abc");
    EXPECT_EQ(timePieceOf("abc"), "abc");
}

// Day numbers count from 1970-01-01. 1858-11-17 at -40587 lets a NIST day 61387 give
// 61387-40587=20800, which is 2026-12-13. The year 2000 and 2100 cases test the leap rule for
// century years.
TEST(CivilCalendarTest, DayNumbersRoundTripAcrossCenturiesAndLeapDays) {
    const struct {
        CalendarDate date;
        long long dayNumber;
    } cases[] = {
        {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1},    {{2000, 2, 29}, 11016},
        {{2000, 3, 1}, 11017}, {{2026, 12, 13}, 20800}, {{1858, 11, 17}, -40587},
        {{2100, 3, 1}, 47541}, {{1, 1, 1}, -719162},
    };
    // Each case is checked both ways, so the two conversions must invert each other exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_EQ(dayNumberOf(c.date), c.dayNumber);
        EXPECT_EQ(dateOfDayNumber(c.dayNumber), c.date);
    }
}

} // namespace
} // namespace horvane
