/*
 * Checks formatDateTime, which copies a format string and replaces the tokens of its kind with
 * fields of a LocalDateTime, and twoDigits, which pads a number. Time formats take hh, mm, ss and
 * am/pm; date formats take dd, dddd, mm, mmmm, yy and yyyy. Every case goes through the same
 * EnglishNames, and the trace names the failing format.
 */
#include "clock/DateTimeFormat.h"

#include "support/EnglishNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane {
namespace {

// Saturday 7 August 1999, 14:05:09.
constexpr LocalDateTime kSaturday{1999, 8, 7, 14, 5, 9, 6};

// Keeps the date of kSaturday and replaces only the clock fields, so a time case differs from it
// in nothing else.
LocalDateTime atTime(int hour, int minute, int second) {
    LocalDateTime when = kSaturday;
    when.hour = hour;
    when.minute = minute;
    when.second = second;
    return when;
}

// The weekday is passed in rather than worked out, 0 for Sunday as the December 2023 case shows,
// so the caller must keep it consistent with the date.
LocalDateTime onDate(int year, int month, int day, int weekday) {
    LocalDateTime when = kSaturday;
    when.year = year;
    when.month = month;
    when.day = day;
    when.weekday = weekday;
    return when;
}

struct FormatCase {
    std::string format;
    FormatKind kind;
    LocalDateTime when;
    std::string expected;
};

TEST(DateTimeFormatTest, FormatsTokensAndCopiesEverythingElse) {
    const FormatKind time = FormatKind::Time;
    const FormatKind date = FormatKind::Date;
    // With am/pm the hour runs 12, then 01 to 11: hour 0 gives 12 am, 12 gives 12 pm and 13 gives
    // 01 pm. Tokens match case-sensitively and longest first, so ddd reads as dd followed by a
    // literal d.
    const std::vector<FormatCase> cases{
        {"hh:mm:ss", time, kSaturday, "14:05:09"},
        {"hh:mm:ss am/pm", time, kSaturday, "02:05:09 pm"},
        {"hh:mm:ss am/pm", time, atTime(0, 5, 0), "12:05:00 am"},
        {"hh:mm:ss am/pm", time, atTime(12, 0, 0), "12:00:00 pm"},
        {"hh:mm:ss am/pm", time, atTime(11, 59, 59), "11:59:59 am"},
        {"hh:mm:ss am/pm", time, atTime(23, 0, 0), "11:00:00 pm"},
        {"am/pm hh", time, atTime(13, 0, 0), "pm 01"},
        {"hh", time, atTime(0, 0, 0), "00"},
        {"mm:ss", time, kSaturday, "05:09"},
        {"hh:ss", time, kSaturday, "14:09"},
        {"ss", time, kSaturday, "09"},
        {"", time, kSaturday, ""},
        {" am/pm", time, kSaturday, " pm"},
        {"dd.mm.yy", date, kSaturday, "07.08.99"},
        {"dddd, mmmm dd, yyyy", date, kSaturday, "Saturday, August 07, 1999"},
        {"dd mmmm", date, kSaturday, "07 August"},
        {"mm.dd.yyyy", date, kSaturday, "08.07.1999"},
        {"dd mmmm, yy", date, kSaturday, "07 August, 99"},
        {"yy", date, onDate(2000, 1, 1, 6), "00"},
        {"yy yyyy", date, onDate(2005, 1, 1, 6), "05 2005"},
        {"dddd dd mmmm", date, onDate(2023, 12, 31, 0), "Sunday 31 December"},
        {"dddd mmmm", date, onDate(2024, 1, 1, 1), "Monday January"},
        // Runs shorter than a long token: the longest token first, the rest literal.
        {"ddd mmm yyy", date, kSaturday, "07d 08m 99y"},
        {"ddddd mmmmm yyyyy", date, kSaturday, "Saturdayd Augustm 1999y"},
        {"hhh sss", time, kSaturday, "14h 09s"},
        {"d m y h s", date, kSaturday, "d m y h s"},
        {"d m y h s", time, kSaturday, "d m y h s"},
        // "mm" follows the kind of format, whatever other tokens it holds.
        {"hh:mm dd", date, kSaturday, "hh:08 07"},
        {"dd mm hh", time, kSaturday, "dd 05 14"},
        // Tokens of the other kind stay as they are written.
        {"dddd yyyy mmmm hh", time, kSaturday, "dddd yyyy mmmm 14"},
        {"dd hh:ss am/pm", date, kSaturday, "07 hh:ss am/pm"},
        {"AM/PM HH:MM", time, kSaturday, "AM/PM HH:MM"},
    };
    const EnglishNames names;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE("format \"" + c.format + "\"");
        EXPECT_EQ(formatDateTime(c.format, c.kind, c.when, names), c.expected);
    }
}

// Single digits get a leading zero, and longer numbers are never cut, so 920 stays three digits.
TEST(DateTimeFormatTest, TwoDigitsPadsSingleDigits) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "00"}, {7, "07"}, {10, "10"}, {99, "99"}, {920, "920"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(twoDigits(value), expected) << value;
    }
}

} // namespace
} // namespace horvane
