// The clock text: the formats built from the settings and the text composed
// from them, local or Internet time, one or both of date and time.

#include "clock/ClockFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace horvane {
namespace {

using ClockTextTest = ClockFixture;

// A nonzero count shows that part. The 12-hour format is always format24 plus " am/pm", so the
// all-zero row expects " am/pm" alone.
struct TimeFormatRow {
    std::int16_t hours, minutes, seconds;
    std::string format24;
};

TEST_F(ClockTextTest, TimeFormatsFollowHoursMinutesAndSeconds) {
    const std::vector<TimeFormatRow> rows{
        {1, 1, 1, "hh:mm:ss"}, {1, 1, 0, "hh:mm"}, {1, 0, 1, "hh:ss"}, {1, 0, 0, "hh"},
        {0, 1, 1, "mm:ss"},    {0, 1, 0, "mm"},    {0, 0, 1, "ss"},    {0, 0, 0, ""},
    };
    // c is a reference taken once, so it shows the formats rebuilt by each change call.
    start();
    const ClockState& c = state();
    for (const TimeFormatRow& row : rows) {
        SCOPED_TRACE(row.format24);
        change([&row](ClockSettings& s) {
            s.hoursShown = row.hours != 0;
            s.minutesShown = row.minutes != 0;
            s.secondsShown = row.seconds != 0;
        });
        // Shown parts are joined by colons and hidden ones drop out with their colon: row {1, 0,
        // 1} gives "hh:ss".
        EXPECT_EQ(c.format24, row.format24);
        EXPECT_EQ(c.format12, row.format24 + " am/pm");
    }
}

struct DateFormatRow {
    const char* month; // tag of the month toggle: "1" LONG
    const char* year;  // tag of the year toggle
    std::int16_t yearShown;
    std::string dayFirst, monthFirst;
};

// Runs every row once without and once with the long weekday, twelve combinations in all.
TEST_F(ClockTextTest, DateFormatsFollowTheLongAndShortToggles) {
    const std::vector<DateFormatRow> rows{
        {"0", "0", 1, "dd.mm.yy", "mm.dd.yy"},
        {"0", "1", 1, "dd.mm.yyyy", "mm.dd.yyyy"},
        {"0", "1", 0, "dd.mm", "mm.dd"},
        {"1", "0", 1, "dd mmmm, yy", "mmmm dd, yy"},
        {"1", "1", 1, "dd mmmm, yyyy", "mmmm dd, yyyy"},
        {"1", "0", 0, "dd mmmm", "mmmm dd"},
    };
    start();
    const ClockState& c = state();
    for (const char* weekday : {"0", "1"}) {
        // The long weekday only prefixes "dddd, " to both orders. Weekday "1" with row {"1", "0",
        // 1} gives "dddd, dd mmmm, yy" and "dddd, mmmm dd, yy".
        const std::string prefix = std::string(weekday) == "1" ? "dddd, " : "";
        for (const DateFormatRow& row : rows) {
            SCOPED_TRACE(prefix + row.dayFirst);
            change([&](ClockSettings& s) {
                s.longWeekday = std::string(weekday) == "1";
                s.longMonth = std::string(row.month) == "1";
                s.longYear = std::string(row.year) == "1";
                // With the year hidden, the long-year toggle has no effect and the year's
                // separator goes too: row {"0", "1", 0} gives "dd.mm".
                s.yearShown = row.yearShown != 0;
            });
            EXPECT_EQ(c.altDateFormat, prefix + row.dayFirst);
            EXPECT_EQ(c.usDateFormat, prefix + row.monthFirst);
        }
    }
}

// A check box at 2 still shows its part, so only 0 hides one. A tag counts as long only when it is
// exactly "1", so "LONG", "" and "2" all stay short.
TEST_F(ClockTextTest, OnlyZeroSwitchesAPartOffAndOnlyTheTagOneIsLong) {
    start();
    apply([](SetupDialog& s) {
        for (CheckBox* box :
             {&s.chkDateYear, &s.chkTimeHours, &s.chkTimeMinutes, &s.chkTimeSeconds}) {
            box->setValue(2); // greyed, as an edited settings file can leave it
        }
        s.lblDateLS[0].setTag("LONG");
        s.lblDateLS[1].setTag("");
        s.lblDateLS[2].setTag("2");
    });
    EXPECT_EQ(state().timeFormat, "hh:mm:ss");
    EXPECT_EQ(state().dateFormat, "dd.mm.yy");
}

// The fake's clock: Saturday 7 August 1999, 14:05:09, unless a case moves it.
constexpr LocalDateTime saturday{1999, 8, 7, 14, 5, 9, 6};

// change edits the dialog and may move the fake's clock before the settings are applied. text is
// the exact string expected, line break included.
struct TextCase {
    const char* name;
    std::function<void(SetupDialog&, FakePlatform&)> change;
    std::string text;
};

// The date alone: a case that also wants the time calls showBoth instead.
void showDate(SetupDialog& s) {
    s.chkDateDisplay.setValue(1);
    s.chkTimeDisplay.setValue(0);
}

// Internet time counted with the typed offset -8 from the system's clock.
void showInternetTime(SetupDialog& s) {
    s.carried.internetTime = true;
    s.txtBMTTime.setText("-8");
}

// The order tag picks the layout, as the cases show: "0" puts the date, a space, then the time;
// "1" the same across a CRLF; "2" and "3" put the time first.
void showBoth(SetupDialog& s, const char* order) {
    s.chkDateDisplay.setValue(1);
    s.chkTimeDisplay.setValue(1);
    s.lblDTOrder.setTag(order);
}

TEST_F(ClockTextTest, ComposesTheTextFromTheSettings) {
    const std::vector<TextCase> cases{
        {"defaults", [](SetupDialog&, FakePlatform&) {}, "14:05:09"},
        {"12 hour", [](SetupDialog& s, FakePlatform&) { s.carried.hourMarks.hour24 = false; },
         "02:05:09 pm"},
        {"12 hour after midnight",
         [](SetupDialog& s, FakePlatform& f) {
             s.carried.hourMarks.hour24 = false;
             // Hour 0 in the 12-hour form shows as 12 am: 00:05:00 becomes "12:05:00 am".
             f.clock.hour = 0;
             f.clock.second = 0;
         },
         "12:05:00 am"},
        {"hours off", [](SetupDialog& s, FakePlatform&) { s.chkTimeHours.setValue(0); }, "05:09"},
        {"minutes off", [](SetupDialog& s, FakePlatform&) { s.chkTimeMinutes.setValue(0); },
         "14:09"},
        {"date", [](SetupDialog& s, FakePlatform&) { showDate(s); }, "07.08.99"},
        {"date month first, all long",
         [](SetupDialog& s, FakePlatform&) {
             showDate(s);
             // dayMonth false gives the month first. Every tag at "1" makes the weekday, month and
             // year long: "Saturday, August 07, 1999".
             s.carried.dateMarks.dayMonth = false;
             for (Label& toggle : s.lblDateLS) {
                 toggle.setTag("1");
             }
         },
         "Saturday, August 07, 1999"},
        {"date long month, no year",
         [](SetupDialog& s, FakePlatform&) {
             showDate(s);
             s.lblDateLS[1].setTag("1");
             // With the year off, the comma before it goes too, leaving "07 August".
             s.chkDateYear.setValue(0);
         },
         "07 August"},
        {"both, order 0", [](SetupDialog& s, FakePlatform&) { showBoth(s, "0"); },
         "07.08.99 14:05:09"},
        {"both, order 1", [](SetupDialog& s, FakePlatform&) { showBoth(s, "1"); },
         "07.08.99\r\n14:05:09"},
        {"both, order 2", [](SetupDialog& s, FakePlatform&) { showBoth(s, "2"); },
         "14:05:09 07.08.99"},
        {"both, order 3", [](SetupDialog& s, FakePlatform&) { showBoth(s, "3"); },
         "14:05:09\r\n07.08.99"},
        {"Internet time", [](SetupDialog& s, FakePlatform&) { showInternetTime(s); }, "@920.24"},
        {"Internet time without seconds",
         [](SetupDialog& s, FakePlatform&) {
             showInternetTime(s);
             // Hiding seconds drops the hundredths of a beat: "@920.24" becomes "@920".
             s.chkTimeSeconds.setValue(0);
         },
         "@920"},
        {"Internet date, already the next day at the BMT line",
         [](SetupDialog& s, FakePlatform& f) {
             showInternetTime(s);
             s.lblDateLS[1].setTag("1"); // the Internet date keeps its own shape
             showDate(s);
             // Hour 20 puts the Internet date past midnight, so 08.08.99 shows while the local
             // date is still the 7th.
             f.clock.hour = 20;
         },
         "08.08.99"},
        {"Internet date and time",
         [](SetupDialog& s, FakePlatform&) {
             showInternetTime(s);
             // Internet time takes the local time's place in the order: "07.08.99 @920.24".
             showBoth(s, "0");
         },
         "07.08.99 @920.24"},
        {"Internet time above the date",
         [](SetupDialog& s, FakePlatform&) {
             showInternetTime(s);
             showBoth(s, "3");
         },
         "@920.24\r\n07.08.99"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is reset and the program restarted for each case, so a moved hour or changed
        // setting cannot carry into the next case.
        fake.clock = saturday;
        start();
        apply([&](SetupDialog& s) { c.change(s, fake); });
        EXPECT_EQ(text(), c.text);
        // A screen reader reads exactly what is shown, both lines of it.
        EXPECT_EQ(clock->lblClock.accessibleName(), c.text);
        // No case shows a message, the typed offset -8 included.
        EXPECT_TRUE(fake.messages.empty());
    }
}

// No order has that tag, so the file holds none: the clock shows both in the order it knows.
TEST_F(ClockTextTest, AnUnknownOrderInTheFileKeepsTheOrderInForce) {
    // lblDTOrder=4 matches no order, so the default date-then-time order applies: date, a space,
    // then time.
    writeSettings("[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\n[Cosmetics]\nlblDTOrder=4\n");
    start();
    EXPECT_EQ(text(), "07.08.99 14:05:09");
    EXPECT_EQ(settings().dateTimeOrder, DateTimeOrder::DateThenTime);
}

// The window's title names the clock and never follows its text, which changes every second.
TEST_F(ClockTextTest, TheTitleHoldsStillWhileTheTextChanges) {
    start();
    EXPECT_EQ(clock->title(), "Horvane");
    fake.clock.second = 10;
    // The tick redraws the text at second 10 before the order change, yet the title is checked
    // unchanged after both.
    fake.timerTick();
    apply([](SetupDialog& s) { showBoth(s, "3"); });
    EXPECT_EQ(text(), "14:05:10\r\n07.08.99");
    EXPECT_EQ(clock->title(), "Horvane");
}

TEST_F(ClockTextTest, WithHoursMinutesAndSecondsOffTheTimeStillShows) {
    start();
    apply([](SetupDialog& s) {
        s.chkTimeHours.setValue(0);
        s.chkTimeMinutes.setValue(0);
        s.chkTimeSeconds.setValue(0);
    });
    // With all three parts off, hours and minutes still show: "14:05" rather than an empty text.
    EXPECT_EQ(text(), "14:05");
    apply([](SetupDialog& s) { s.carried.hourMarks.hour24 = false; });
    EXPECT_EQ(text(), "02:05 pm");
    apply([](SetupDialog& s) { showBoth(s, "2"); });
    // Order "2" puts the 12-hour time before the date.
    EXPECT_EQ(text(), "02:05 pm 07.08.99");
}

TEST_F(ClockTextTest, TheTickFollowsTheTimeButNotTheDate) {
    start();
    fake.clock.second = 10;
    fake.timerTick();
    EXPECT_EQ(text(), "14:05:10");

    apply([](SetupDialog& s) { showDate(s); });
    // 00:00:01 on Sunday 8 August, the last field being the weekday as in saturday.
    fake.clock = {1999, 8, 8, 0, 0, 1, 0}; // past midnight
    fake.timerTick();
    // With the date alone shown, the tick past midnight still leaves "07.08.99": a tick redraws
    // the time but does not recompute the date.
    EXPECT_EQ(text(), "07.08.99");
}

} // namespace
} // namespace horvane
