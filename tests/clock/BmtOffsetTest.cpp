// The BMT offset of Internet time: left empty (the first start's default), Internet time is right
// in every zone, daylight saving and half-hour zones included; a typed offset is used as typed.

#include "clock/ClockFixture.h"
#include "support/ZoneCases.h"

#include <string>
#include <vector>

namespace horvane {
namespace {

using BmtOffsetTest = ClockFixture;

const ShownMessage bmtMessage{"Invalid BMT Time Setting!", MessageIcon::Error, "Error..."};

// Internet time and its date on one line, from a settings file with the given BMT line (none
// when empty) and zone.
std::string internetSettings(const std::string& bmtLine, const std::string& zone = "") {
    return "[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\n" + bmtLine +
           "[Popups]\nmnuiTime=True\n[Zone]\nTimeZone=" + zone + "\n";
}

struct InternetCase {
    const char* what;
    std::string settings;
    long long utc;
    std::string systemZone;  // the fake's zone, as a POSIX TZ text
    LocalDateTime localTime; // the system clock's reading of utc in systemZone
    std::string shown;
};

// 16:54:40 UTC is 17:54:40 at the BMT line (UTC+1 all year): 64480 seconds, @746.29.
TEST_F(BmtOffsetTest, WithoutAnOffsetInternetTimeIsRightInEveryZone) {
    const long long winter = utcOf(2026, 12, 13, 16, 54, 40);
    const long long summer = utcOf(2026, 7, 1, 16, 54, 40);
    const std::string noOffset = internetSettings("");
    const std::vector<InternetCase> cases{
        {"system zone UTC",
         noOffset,
         winter,
         "UTC0",
         {2026, 12, 13, 16, 54, 40, 0},
         "13.12.26 @746.29"},
        {"system zone Tokyo, already the next day there",
         noOffset,
         winter,
         "JST-9",
         {2026, 12, 14, 1, 54, 40, 1},
         "13.12.26 @746.29"},
        {"system zone with daylight saving",
         noOffset,
         summer,
         "CET-1CEST,M3.5.0,M10.5.0/3",
         {2026, 7, 1, 18, 54, 40, 3},
         "01.07.26 @746.29"},
        {"system zone half an hour off",
         noOffset,
         winter,
         "IST-5:30",
         {2026, 12, 13, 22, 24, 40, 0},
         "13.12.26 @746.29"},
        {"the clock's own zone Tokyo",
         internetSettings("", "Asia/Tokyo"),
         winter,
         "UTC0",
         {2026, 12, 13, 16, 54, 40, 0},
         "13.12.26 @746.29"},
        {"an empty offset in the file",
         internetSettings("txtBMTTime=\n"),
         winter,
         "JST-9",
         {2026, 12, 14, 1, 54, 40, 1},
         "13.12.26 @746.29"},
        {"a blank one",
         internetSettings("txtBMTTime=  \n"),
         winter,
         "JST-9",
         {2026, 12, 14, 1, 54, 40, 1},
         "13.12.26 @746.29"},
        // A typed offset counts from the system clock's hour, as it always has.
        {"-8 typed, the system zone UTC",
         internetSettings("txtBMTTime=-8\n"),
         winter,
         "UTC0",
         {2026, 12, 13, 16, 54, 40, 0},
         "14.12.26 @037.96"},
        {"8 typed, the system zone Tokyo",
         internetSettings("txtBMTTime=8\n"),
         winter,
         "JST-9",
         {2026, 12, 14, 1, 54, 40, 1},
         "13.12.26 @746.29"},
    };
    for (const InternetCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(c.settings);
        fake.utc = c.utc;
        fake.zone = c.systemZone;
        fake.clock = c.localTime;
        start();
        EXPECT_EQ(text(), c.shown);
        EXPECT_TRUE(fake.messages.empty());

        // The next second, at the tick.
        ++fake.utc;
        ++fake.clock.second;
        program->tick();
        EXPECT_EQ(text().substr(0, 12), c.shown.substr(0, 12));
    }
}

TEST_F(BmtOffsetTest, TheFirstStartLeavesTheOffsetEmpty) {
    start();
    EXPECT_EQ(bmtText(), "");
    EXPECT_FALSE(setup().txtBMTTime.placeholder.empty());
}

// Closing the dialog with the box emptied takes no number and shows no message; a number out of
// range then puts the box back to empty, the offset in force.
TEST_F(BmtOffsetTest, AnEmptiedBoxIsTakenAtCloseAndARejectedNumberEmptiesItAgain) {
    writeSettings(internetSettings("txtBMTTime=-8\n"));
    fake.utc = utcOf(2026, 12, 13, 16, 54, 40);
    fake.clock = {2026, 12, 13, 16, 54, 40, 0};
    start();
    ASSERT_EQ(text(), "14.12.26 @037.96");

    apply([](SetupDialog& s) { s.txtBMTTime.setText(""); });
    EXPECT_EQ(text(), "13.12.26 @746.29");
    EXPECT_TRUE(fake.messages.empty());

    apply([](SetupDialog& s) { s.txtBMTTime.setText("13"); });
    EXPECT_EQ(fake.messages, std::vector<ShownMessage>{bmtMessage});
    EXPECT_EQ(bmtText(), "");
    EXPECT_EQ(text(), "13.12.26 @746.29");
}

} // namespace
} // namespace horvane
