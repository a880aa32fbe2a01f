#include "timesync/DaytimeQuery.h"

// The daytime query through the fake platform: the test plays the server by raising the
// socket's events, and reads what the program set, showed and did to the socket.

#include "base/CivilCalendar.h"
#include "support/FakePlatform.h"
#include "timesync/DaytimeReplyLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace horvane {
namespace {

const std::string dataErrorText = "Invalid incoming data. Check your NTP Port ID.";
const std::string reportHead = "The NTP Server Date & Time is:\r\n\r\n";

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

// A daytime line for a server time of day, on a date unlike the fake's local one.
std::string serverLine(int hour, int minute, int second) {
    char line[32];
    std::snprintf(line, sizeof line, "Sun Dec 13 %02d:%02d:%02d 2026\r\n", hour, minute, second);
    return line;
}

// The query on the fake platform, its settings naming a server, the local clock on a date unlike
// any server's; it plays the server's side and condenses what was seen into one text.
class DaytimeQueryTest : public ::testing::Test {
protected:
    DaytimeQueryTest() {
        fake.clock = {2025, 6, 30, 7, 21, 0, 1};
        settings.server = "127.0.0.1";
    }

    void setMode(int setDate, int setTime) {
        settings.setDate = static_cast<std::int16_t>(setDate);
        settings.setTime = static_cast<std::int16_t>(setTime);
    }

    // Starts a query and forgets what starting it recorded.
    void start() {
        ntp.start(settings);
        fake.calls.clear();
        fake.socket.calls.clear();
        fake.messages.clear();
    }

    // What the clock and the user saw since the last look: clock settings and message
    // titles in order, and "closed" when the program closed the socket itself.
    std::string seen() {
        std::vector<std::string> parts;
        for (const std::string& call : fake.calls) {
            if (call.rfind("set ", 0) == 0) {
                parts.push_back(call);
            } else if (call.rfind("message ", 0) == 0) {
                parts.push_back(call.substr(8));
            }
        }
        if (std::count(fake.socket.calls.begin(), fake.socket.calls.end(), "close") > 0) {
            parts.push_back("closed");
        }
        fake.calls.clear();
        fake.socket.calls.clear();
        return join(parts);
    }

    // Plays a whole exchange: the arrivals, then the server's close, and tells what was seen
    // before and at the close. The close event always closes the socket; that is left out.
    std::string exchange(const std::vector<std::string>& arrivals) {
        start();
        for (const std::string& data : arrivals) {
            fake.socket.arrive(data);
        }
        const std::string before = seen();
        fake.socket.serverCloses();
        fake.socket.calls.clear();
        return before + " | " + seen();
    }

    FakePlatform fake;
    TimeServerSettings settings;
    DaytimeQuery ntp{fake.tcpClient(), fake, fake};
};

struct ReplyCase {
    const char* name;
    std::vector<std::string> arrivals;
    // Outcome per mode: report, Set Date only, Set Time only, both from the server.
    std::array<const char*, 4> outcomes;
};

TEST_F(DaytimeQueryTest, RepliesInEachMode) {
    const char* report = "Report... | ";
    const char* error = "NTP Data Error!, closed | ";
    // Set Date, Set Time, and the outcome they give; a greyed box takes both from the server.
    const int modes[][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3},
                            {2, 0, 3}, {0, 2, 3}, {2, 1, 3}, {2, 2, 3}};
    const char* fullDate = "set time 7:21:0, set date 2026-12-13 | NTP Success";
    const char* fullTime = "set time 7:21:22, set date 2025-6-30 | NTP Success";
    const char* fullBoth = "set time 7:21:22, set date 2026-12-13 | NTP Success";
    const char* serverTimeLocalDate = fullTime;
    const std::vector<ReplyCase> cases{
        {"full line", {"Sun Dec 13 07:21:22 2026\r\n"}, {report, fullDate, fullTime, fullBoth}},
        {"day below 10",
         {"Sat Aug  5 14:00:00 1999\r\n"},
         {report, "set time 7:21:0, set date 1999-8-5 | NTP Success",
          "set time 14:0:0, set date 2025-6-30 | NTP Success",
          "set time 14:0:0, set date 1999-8-5 | NTP Success"}},
        {"year 2031",
         {"Thu Jan  2 23:59:59 2031\r\n"},
         {report, "set time 7:21:0, set date 2031-1-2 | NTP Success",
          // The short way from 07:21:00 to 23:59:59 is back to the evening before.
          "set time 23:59:59, set date 2025-6-29 | NTP Success",
          "set time 23:59:59, set date 2031-1-2 | NTP Success"}},
        // Shorter than 24: the time counts from the end and reads, the date does not.
        {"short reply", {"Dec 13 07:21:22 2026\r\n"}, {report, error, serverTimeLocalDate, error}},
        {"another layout", {"2026-12-13 07:21:22\r\n"}, {report, error, error, error}},
        {"NIST's layout, in UTC",
         {"\n61387 26-12-13 07:21:22 00 0 0 123.4 UTC(NIST) *\r\n"},
         {report, fullDate, fullTime, fullBoth}},
        {"xinetd's layout, in UTC",
         {"13 DEC 2026 07:21:22 UTC\r\n"},
         {report, fullDate, fullTime, fullBoth}},
        {"xinetd's layout, an hour east",
         {"13 dec 2026 08:21:22 +0100\r\n"},
         {report, fullDate, fullTime, fullBoth}},
        {"xinetd's layout in a named zone",
         {"13 DEC 2026 07:21:22 CET\r\n"},
         {report, error, error, error}},
        {"NIST's layout sent a byte at a time",
         {"6", "1", "3", "8", "7", " 26-12-13 07:21:22 00 0 0 123.4 UTC(NIST) *", "\r", "\n"},
         {report, fullDate, fullTime, fullBoth}},
        {"only a line end", {"\r\n"}, {" | ", " | ", " | ", " | "}},
        {"split over two arrivals",
         {"Sun Dec 13 0", "7:21:22 2026\r\n"},
         {report, fullDate, fullTime, fullBoth}},
        {"split inside the time",
         {"Sun Dec 13 07:21:", "22 2026\r\n"},
         {report, fullDate, fullTime, fullBoth}},
        {"data after the line is ignored",
         {"Sun Dec 13 07:21:22 2026\r\n", "Sat Aug  5 14:00:00 1999\r\n"},
         {report, fullDate, fullTime, fullBoth}},
        // Nothing is set before both pieces have been read.
        {"time readable, date not",
         {"Sun Xyz 13 07:21:22 2026\r\n"},
         {report, error, serverTimeLocalDate, error}},
    };
    settings.maximumDelta = "0";
    for (const ReplyCase& c : cases) {
        for (const auto& mode : modes) {
            SCOPED_TRACE(std::string(c.name) + ", Set Date " + std::to_string(mode[0]) +
                         ", Set Time " + std::to_string(mode[1]));
            fake.clock = {2025, 6, 30, 7, 21, 0, 1};
            setMode(mode[0], mode[1]);
            EXPECT_EQ(exchange(c.arrivals), c.outcomes[static_cast<std::size_t>(mode[2])]);
            EXPECT_FALSE(ntp.clockWasSet);
        }
    }
}

// The report shows the first line's first 24 characters as they came, whatever their layout.
TEST_F(DaytimeQueryTest, ReportShowsTheFirst24CharactersOfTheLine) {
    const struct {
        const char* name;
        std::vector<std::string> arrivals;
        std::string shown;
    } cases[] = {
        {"full line", {"Sun Dec 13 07:21:22 2026\r\n"}, "Sun Dec 13 07:21:22 2026"},
        {"longer line", {"Sun Dec 13 07:21:22 2026 UTC\r\n"}, "Sun Dec 13 07:21:22 2026"},
        {"another layout", {"2026-12-13 07:21:22\n"}, "2026-12-13 07:21:22"},
        {"line end first",
         {"\n60291 23-12-13 08:06:08 00 0 0  50.0 UTC(NIST) *\n"},
         "60291 23-12-13 08:06:08 "},
        {"xinetd", {"13 DEC 2026 10:27:45 UTC\r\n"}, "13 DEC 2026 10:27:45 UTC"},
        {"three pieces", {"Sun ", "Dec 13 ", "07:21:22 2026\r\n"}, "Sun Dec 13 07:21:22 2026"},
        {"a megabyte without a line end", {std::string(1 << 20, 'x')}, std::string(24, 'x')},
        {"ended by the close", {"Sat Aug 5 14:00:00 1999"}, "Sat Aug 5 14:00:00 1999"},
        {"a letter of two bytes",
         {"Di\xC3\xA9n 13 07:21:22 2026 UTC\r\n"},
         "Di\xC3\xA9n 13 07:21:22 2026 UT"},
        {"a letter of two bytes at the cut",
         {"Sun Dec 13 07:21:22 202\xC3\xA9 UTC\r\n"},
         "Sun Dec 13 07:21:22 202\xC3\xA9"},
    };
    setMode(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        for (const std::string& data : c.arrivals) {
            fake.socket.arrive(data);
        }
        fake.socket.serverCloses();
        const std::vector<ShownMessage> expected{
            {reportHead + c.shown, MessageIcon::Information, "Report..."}};
        EXPECT_EQ(fake.messages, expected);
    }
}

TEST_F(DaytimeQueryTest, ATakenReplyKeepsAtMostOneLinesLength) {
    setMode(0, 0);
    std::string tempData(1 << 16, 'x');
    ntp.takeReply(tempData);
    EXPECT_EQ(tempData.size(), DaytimeReplyLine::maxLineLength);
}

TEST_F(DaytimeQueryTest, GatheringNeverKeepsMoreThanOneReply) {
    DaytimeReplyLine replyLine;
    replyLine.start();
    const std::string chunk(7, 'x');
    std::size_t largest = 0;
    std::optional<std::string> reply;
    for (int i = 0; i < 150000 && !reply; ++i) {
        reply = replyLine.gather(chunk);
        largest = std::max(largest, replyLine.gatheredSize());
    }
    EXPECT_EQ(reply, std::string(DaytimeReplyLine::maxLineLength, 'x'));
    EXPECT_LE(largest, DaytimeReplyLine::maxLineLength);
    EXPECT_EQ(replyLine.gather(std::string(1 << 20, 'y')), std::nullopt);
    EXPECT_EQ(replyLine.gatheredSize(), 0u);
    EXPECT_EQ(replyLine.finish(), std::nullopt);
}

TEST_F(DaytimeQueryTest, ServerCloseHandsOverAnUnfinishedReplyFirst) {
    setMode(1, 1);
    settings.maximumDelta = "0";
    EXPECT_EQ(exchange({"Sat Aug 5 14:00:00", " 1999"}),
              " | set time 14:0:0, set date 1999-8-5, NTP Success");
}

struct DeltaCase {
    const char* name;
    LocalDateTime local;
    std::string reply;
    const char* maximum;
    int warn;
    const char* outcome;
};

TEST_F(DaytimeQueryTest, DeltaIsCheckedAgainstAPositiveMaximum) {
    const LocalDateTime seven{2026, 12, 13, 7, 0, 0, 0};
    const LocalDateTime lateEvening{2026, 12, 13, 23, 59, 50, 0};
    const char* refused = "NTP Synchronization Failed | ";
    const char* applied8 = "set time 8:0:0, set date 2026-12-13 | NTP Success";
    const char* applied801 = "set time 8:0:1, set date 2026-12-13 | NTP Success";
    const std::vector<DeltaCase> cases{
        {"3600 ahead", seven, serverLine(8, 0, 0), "3600", 1, applied8},
        {"3601 ahead", seven, serverLine(8, 0, 1), "3600", 1, refused},
        {"3601 behind", seven, serverLine(5, 59, 59), "3600", 1, refused},
        {"maximum with a fraction", seven, serverLine(8, 0, 1), "3600.5", 1, refused},
        {"maximum followed by a word", seven, serverLine(8, 0, 1), "3601 s", 1, applied801},
        {"maximum with blanks inside", seven, serverLine(8, 0, 1), "36 01", 1, applied801},
        // The server's date counts: just past midnight of the same day is almost a day back.
        {"past midnight of the same day", lateEvening, serverLine(0, 0, 5), "3600", 1, refused},
        {"past midnight of the next day", lateEvening, "Mon Dec 14 00:00:05 2026\r\n", "3600", 1,
         "set time 0:0:5, set date 2026-12-14 | NTP Success"},
        {"past midnight, check off", lateEvening, serverLine(0, 0, 5), "0", 1,
         "set time 0:0:5, set date 2026-12-13 | NTP Success"},
        {"maximum empty", seven, serverLine(20, 0, 0), "", 1,
         "set time 20:0:0, set date 2026-12-13 | NTP Success"},
        {"maximum a word", seven, serverLine(20, 0, 0), "abc", 1,
         "set time 20:0:0, set date 2026-12-13 | NTP Success"},
        {"maximum negative", seven, serverLine(20, 0, 0), "-5", 1,
         "set time 20:0:0, set date 2026-12-13 | NTP Success"},
        {"no warning asked", seven, serverLine(8, 0, 1), "3600", 0, " | "},
        {"warning greyed", seven, serverLine(8, 0, 1), "3600", 2, " | "},
    };
    setMode(1, 1);
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clock = c.local;
        settings.maximumDelta = c.maximum;
        settings.warnAboveMaximum = SwitchMark::ofValue(static_cast<std::int16_t>(c.warn));
        EXPECT_EQ(exchange({c.reply}), c.outcome);
    }
}

// The maximum guards what the mode takes from the server: the whole moment when it takes both,
// so a right time on a wrong date is refused; the time of day alone when it takes the time, the
// date being kept; nothing but the time of day when it takes the date, which keeps the local
// time, so a wrong date can be mended with the check on.
TEST_F(DaytimeQueryTest, DeltaCoversWhatTheModeTakesFromTheServer) {
    const char* refused = "NTP Synchronization Failed | ";
    const char* localTime = "set time 12:0:30, set date 2026-12-13 | NTP Success";
    const struct {
        const char* name;
        const char* reply;
        // Outcome with Set Date only, Set Time only, both.
        std::array<const char*, 3> outcomes;
    } cases[] = {
        {"ctime, right",
         "Sun Dec 13 12:00:30 2026",
         {"set time 12:0:0, set date 2026-12-13 | NTP Success", localTime, localTime}},
        {"ctime, a day on",
         "Mon Dec 14 12:00:30 2026",
         {"set time 12:0:0, set date 2026-12-14 | NTP Success", localTime, refused}},
        {"ctime, three days on",
         "Wed Dec 16 12:00:30 2026",
         {"set time 12:0:0, set date 2026-12-16 | NTP Success", localTime, refused}},
        {"ctime, a year back",
         "Sat Dec 13 12:00:30 2025",
         {"set time 12:0:0, set date 2025-12-13 | NTP Success", localTime, refused}},
        {"ctime, three days on and two hours off",
         "Wed Dec 16 14:00:30 2026",
         {"set time 12:0:0, set date 2026-12-16 | NTP Success", refused, refused}},
        {"NIST, right",
         "61387 26-12-13 12:00:30 00 0 0  50.0 UTC(NIST) *",
         {"set time 12:0:0, set date 2026-12-13 | NTP Success", localTime, localTime}},
        {"NIST, a day on",
         "61388 26-12-14 12:00:30 00 0 0  50.0 UTC(NIST) *",
         {"set time 12:0:0, set date 2026-12-14 | NTP Success", localTime, refused}},
        {"xinetd, a year back",
         "13 DEC 2025 12:00:30 UTC",
         {"set time 12:0:0, set date 2025-12-13 | NTP Success", localTime, refused}},
        {"xinetd, ten years on",
         "13 DEC 2036 12:00:30 UTC",
         {"set time 12:0:0, set date 2036-12-13 | NTP Success", localTime, refused}},
    };
    const int modes[][2] = {{1, 0}, {0, 1}, {1, 1}};
    settings.maximumDelta = "3600";
    for (const auto& c : cases) {
        for (std::size_t m = 0; m < 3; ++m) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(m));
            fake.clock = {2026, 12, 13, 12, 0, 0, 0};
            setMode(modes[m][0], modes[m][1]);
            EXPECT_EQ(exchange({std::string(c.reply) + "\r\n"}), c.outcomes[m]);
        }
    }
}

// Time-only mode compares the short way round midnight and keeps the day that way lands on.
TEST_F(DaytimeQueryTest, TimeOnlyTakesTheShortWayRoundMidnight) {
    const struct {
        const char* name;
        LocalDateTime local;
        const char* reply;
        const char* outcome;
    } cases[] = {
        {"server just past midnight",
         {2026, 12, 13, 23, 59, 50, 0},
         "Sun Dec 13 00:00:05 2026",
         "set time 0:0:5, set date 2026-12-14 | NTP Success"},
        {"server just before midnight",
         {2026, 12, 14, 0, 0, 5, 1},
         "13 DEC 2026 23:59:50 UTC",
         "set time 23:59:50, set date 2026-12-13 | NTP Success"},
        {"an hour and a second apart",
         {2026, 12, 13, 23, 30, 0, 0},
         "Sun Dec 13 00:30:01 2026",
         "NTP Synchronization Failed | "},
        {"the turn of the year",
         {2026, 12, 31, 23, 59, 59, 4},
         "61406 27-01-01 00:00:01 00 0 0  50.0 UTC(NIST) *",
         "set time 0:0:1, set date 2027-1-1 | NTP Success"},
    };
    setMode(0, 1);
    settings.maximumDelta = "3600";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clock = c.local;
        EXPECT_EQ(exchange({std::string(c.reply) + "\r\n"}), c.outcome);
    }
}

TEST_F(DaytimeQueryTest, RefusedWarningLeavesTheQueryToTheServer) {
    setMode(1, 1);
    ntp.clockWasSet = true;
    start();
    fake.socket.arrive(serverLine(12, 0, 0));
    EXPECT_FALSE(ntp.clockWasSet);
    EXPECT_EQ(fake.messages,
              (std::vector<ShownMessage>{
                  {"Delta above Maximum", MessageIcon::Warning, "NTP Synchronization Failed"}}));
    // The socket drops what follows and waits for the server's close.
    EXPECT_EQ(fake.socket.calls, std::vector<std::string>{"reply taken"});
}

// Only a refusal for want of the right to set the clock is blamed on rights; a date the
// system cannot hold is refused before the time is touched.
TEST_F(DaytimeQueryTest, ClockRefusalsNameTheirCause) {
    const std::string notPermitted =
        "The system refused to set the clock. Run Horvane with the right to set the system "
        "time (for example CAP_SYS_TIME).";
    const struct {
        const char* name;
        ClockChange answer;
        const char* reply;
        std::string text;
        const char* seen;
    } cases[] = {
        {"no right to set the clock", ClockChange::NotPermitted, "Sun Dec 13 12:00:30 2026",
         notPermitted, "set time 12:0:30, NTP Data Error!, closed"},
        {"the system refuses the value", ClockChange::Refused, "Sun Dec 13 12:00:30 2026",
         dataErrorText, "set time 12:0:30, NTP Data Error!, closed"},
        {"a date before 1970", ClockChange::Done, "Mon Dec 13 12:00:30 1965", dataErrorText,
         "NTP Data Error!, closed"},
        {"a date before 1970 without the right", ClockChange::NotPermitted,
         "13 DEC 1965 12:00:30 UTC", dataErrorText, "NTP Data Error!, closed"},
    };
    setMode(1, 1);
    settings.maximumDelta = "0";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clock = {2026, 12, 13, 12, 0, 0, 0};
        fake.clockAnswer = c.answer;
        ntp.clockWasSet = true;
        start();
        fake.socket.arrive(std::string(c.reply) + "\r\n");
        EXPECT_FALSE(ntp.clockWasSet);
        EXPECT_EQ(fake.messages,
                  (std::vector<ShownMessage>{{c.text, MessageIcon::Error, "NTP Data Error!"}}));
        EXPECT_EQ(seen(), c.seen);
        EXPECT_EQ(fake.clock, (LocalDateTime{2026, 12, 13, 12, 0, 0, 0}));
    }
}

// Each layout's moment becomes this computer's local date and time, in its zone and with its
// daylight saving, before the delta and the setting; a ctime line is the server's own wall
// clock and is taken as it stands.
TEST_F(DaytimeQueryTest, EachLayoutSetsThisComputersLocalTime) {
    const char* india = "IST-5:30";
    const char* europe = "CET-1CEST,M3.5.0,M10.5.0/3";
    const struct {
        const char* name;
        const char* reply;
        const char* zone;
        // The local moment the reply names here, and the local clock ten seconds before it.
        LocalDateTime local;
    } cases[] = {
        // 2026-07-01 18:30:05 UTC: just past local midnight in India, summer time in Europe.
        {"NIST in UTC",
         "61222 26-07-01 18:30:05 50 0 0  50.0 UTC(NIST) *",
         "UTC0",
         {2026, 7, 1, 18, 30, 5, 3}},
        {"NIST in India",
         "61222 26-07-01 18:30:05 50 0 0  50.0 UTC(NIST) *",
         india,
         {2026, 7, 2, 0, 0, 5, 4}},
        {"NIST in European summer",
         "61222 26-07-01 18:30:05 50 0 0  50.0 UTC(NIST) *",
         europe,
         {2026, 7, 1, 20, 30, 5, 3}},
        {"xinetd UTC in India", "01 JUL 2026 18:30:05 UTC", india, {2026, 7, 2, 0, 0, 5, 4}},
        {"xinetd +0530 in India", "02 jul 2026 00:00:05 +0530", india, {2026, 7, 2, 0, 0, 5, 4}},
        {"xinetd -04:00 in European summer",
         "01 Jul 2026 14:30:05 -04:00",
         europe,
         {2026, 7, 1, 20, 30, 5, 3}},
        {"xinetd GMT in UTC", "01 JUL 2026 18:30:05 GMT", "UTC0", {2026, 7, 1, 18, 30, 5, 3}},
        // 2026-01-15 23:30:00 UTC: winter time in Europe, past local midnight there too.
        {"xinetd Z in European winter",
         "15 JAN 2026 23:30:00 Z",
         europe,
         {2026, 1, 16, 0, 30, 0, 5}},
        {"NIST in European winter",
         "61055 26-01-15 23:30:00 00 0 0  50.0 UTC(NIST) *",
         europe,
         {2026, 1, 16, 0, 30, 0, 5}},
        {"ctime in India", "Wed Jul  1 18:30:05 2026", india, {2026, 7, 1, 18, 30, 5, 3}},
        {"ctime in Europe", "Wed Jul  1 18:30:05 2026", europe, {2026, 7, 1, 18, 30, 5, 3}},
    };
    const auto timeText = [](const LocalDateTime& t) {
        return "set time " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
               std::to_string(t.second);
    };
    const auto dateText = [](const LocalDateTime& t) {
        return "set date " + std::to_string(t.year) + "-" + std::to_string(t.month) + "-" +
               std::to_string(t.day);
    };
    // The maximum is tight enough that a wrong hour or day would be refused.
    settings.maximumDelta = "60";
    for (const auto& c : cases) {
        fake.zone = c.zone;
        const long long wall = secondsSince1970({c.local.year, c.local.month, c.local.day},
                                                {c.local.hour, c.local.minute, c.local.second});
        const CalendarDate dayBefore = dateOfDayNumber((wall - 10) / secondsPerDay);
        const int secondBefore = static_cast<int>((wall - 10) % secondsPerDay);
        const LocalDateTime before{dayBefore.year,      dayBefore.month,        dayBefore.day,
                                   secondBefore / 3600, secondBefore / 60 % 60, secondBefore % 60};
        const struct {
            const char* name;
            int setDate;
            int setTime;
            std::string outcome;
        } modes[] = {
            // The server's date, whichever day it is here, with the local time kept.
            {"Set Date", 1, 0, timeText(before) + ", " + dateText(c.local) + " | NTP Success"},
            {"Set Time", 0, 1, timeText(c.local) + ", " + dateText(c.local) + " | NTP Success"},
            {"both", 1, 1, timeText(c.local) + ", " + dateText(c.local) + " | NTP Success"},
        };
        for (const auto& mode : modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            fake.clock = before;
            setMode(mode.setDate, mode.setTime);
            EXPECT_EQ(exchange({std::string(c.reply) + "\r\n"}), mode.outcome);
        }
    }
}

TEST_F(DaytimeQueryTest, DataErrorShowsItsTextAndClearsClockWasSet) {
    setMode(1, 1);
    ntp.clockWasSet = true;
    start();
    fake.socket.arrive("2026-12-13 07:21:22\r\n");
    EXPECT_FALSE(ntp.clockWasSet);
    EXPECT_EQ(fake.messages,
              (std::vector<ShownMessage>{{dataErrorText, MessageIcon::Error, "NTP Data Error!"}}));
    EXPECT_FALSE(fake.socket.open);
}

TEST_F(DaytimeQueryTest, SuccessNoticeNeedsASettingAndNotifyOne) {
    const ShownMessage notice{"Time was successfully set!", MessageIcon::None, "NTP Success"};
    const struct {
        int setDate;
        int notify;
        bool noticed;
    } cases[] = {{1, 1, true}, {1, 0, false}, {1, 2, false}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Set Date " + std::to_string(c.setDate) + ", notify " +
                     std::to_string(c.notify));
        setMode(c.setDate, 0);
        settings.maximumDelta = "0";
        settings.notifyWhenSet = SwitchMark::ofValue(static_cast<std::int16_t>(c.notify));
        start();
        fake.socket.arrive(serverLine(7, 21, 0));
        EXPECT_EQ(ntp.clockWasSet, c.setDate == 1);
        fake.messages.clear();
        fake.socket.serverCloses();
        EXPECT_FALSE(ntp.clockWasSet);
        EXPECT_EQ(fake.messages,
                  c.noticed ? std::vector<ShownMessage>{notice} : std::vector<ShownMessage>{});
    }
}

TEST_F(DaytimeQueryTest, ErrorEventShowsTheSocketsDescriptionOnly) {
    setMode(1, 1);
    ntp.clockWasSet = true;
    start();
    fake.socket.fail("Connection refused");
    EXPECT_EQ(fake.messages, (std::vector<ShownMessage>{
                                 {"Connection refused", MessageIcon::Error, "NTP Error!"}}));
    EXPECT_TRUE(fake.socket.calls.empty());
    EXPECT_TRUE(ntp.clockWasSet);
}

TEST_F(DaytimeQueryTest, SecondQueryClosesTheFirstWithoutNotice) {
    setMode(1, 1);
    settings.maximumDelta = "0";
    start();
    fake.socket.arrive(serverLine(7, 21, 0));
    ASSERT_TRUE(ntp.clockWasSet);
    EXPECT_EQ(seen(), "set time 7:21:0, set date 2026-12-13");
    ntp.start(settings);
    EXPECT_EQ(fake.socket.calls.front(), "close");
    EXPECT_TRUE(fake.messages.empty());

    // A part of a reply on the first connection does not prefix the next one.
    start();
    fake.socket.arrive("Sun Dec 13 07:2");
    ntp.start(settings);
    fake.socket.arrive("Sat Aug  5 14:00:00 1999\r\n");
    EXPECT_EQ(seen(), "set time 14:0:0, set date 1999-8-5, closed");
}

// A missing server or a port that cannot be one is named, before the socket is asked to
// connect; only what the socket itself refuses is the generic connection error.
TEST_F(DaytimeQueryTest, ConnectionFailuresAndThePortNumber) {
    const char* noServer = "No time server is set.";
    const char* badPort = "The port must be a number from 1 to 65535.";
    const char* refused = "Server already in use!";
    const struct {
        const char* server;
        const char* port;
        bool connectFails;
        std::vector<std::string> socketCalls;
        const char* message; // none when the query starts
    } cases[] = {
        {"time.example",
         "13",
         false,
         {"close", "host time.example", "port 13", "connect"},
         nullptr},
        {"time.example",
         " 37 ",
         false,
         {"close", "host time.example", "port 37", "connect"},
         nullptr},
        {"time.example",
         "12.5",
         false,
         {"close", "host time.example", "port 12", "connect"},
         nullptr},
        {"time.example", "1", false, {"close", "host time.example", "port 1", "connect"}, nullptr},
        {"time.example",
         "65535",
         false,
         {"close", "host time.example", "port 65535", "connect"},
         nullptr},
        {"time.example", "abc", false, {"close", "host time.example"}, badPort},
        {"time.example", "", false, {"close", "host time.example"}, badPort},
        {"time.example", "13x", false, {"close", "host time.example"}, badPort},
        {"time.example", "2147483648", false, {"close", "host time.example"}, badPort},
        {"time.example", "65536", false, {"close", "host time.example"}, badPort},
        {"time.example", "70000", false, {"close", "host time.example"}, badPort},
        {"time.example", "0", false, {"close", "host time.example"}, badPort},
        {"time.example", "-1", false, {"close", "host time.example"}, badPort},
        {"", "13", false, {"close"}, noServer},
        // Nothing to connect to comes first: the port is not looked at.
        {"", "abc", false, {"close"}, noServer},
        {"time.example", "13", true, {"close", "host time.example", "port 13", "connect"}, refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("server '") + c.server + "', port '" + c.port + "'");
        settings.server = c.server;
        settings.port = c.port;
        fake.socket.failConnect = c.connectFails;
        fake.socket.calls.clear();
        fake.messages.clear();
        ntp.start(settings);
        EXPECT_EQ(fake.socket.calls, c.socketCalls);
        const std::vector<ShownMessage> failure{
            {c.message ? c.message : "", MessageIcon::Error, "NTP Connection Error!"}};
        EXPECT_EQ(fake.messages, c.message ? failure : std::vector<ShownMessage>{});
    }
}

} // namespace
} // namespace horvane
