/*
 * Checks how the setup dialog's daytime query turns server replies into clock settings, messages
 * and socket closes. It covers the Set Date and Set Time modes, the delta limit, the port field
 * and connection failures. Each fixture case starts a query with getNTPData and clears what that
 * recorded. It then drives arrivals, a server close or an error on the fake socket, and condenses
 * the fake's calls through seen(). The last tests call DaytimeQuery and the piece readers
 * directly, without the dialog.
 */
#include "timesync/frmNTPSetup.h"

// The daytime query through the fake platform: the test plays the server by raising the
// socket's events, and reads what the program set, showed and did to the socket.

#include "support/FakePlatform.h"
#include "timesync/DaytimeQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace horvane {
namespace {

// The error text shown with the Error icon when a reply cannot be read, as the data error test
// compares it.
const std::string dataErrorText = "Invalid incoming data. Check your NTP Port ID.";
// The body of the Report message starts with this head; the reply's first line, cut to 24
// characters, follows it.
const std::string reportHead = "The NTP Server Date & Time is:\r\n\r\n";

// Joins with ", " between parts, so {"a", "b"} gives "a, b" and an empty vector gives "". The
// separator depends on out being non-empty, so an empty first part makes the second part follow
// without one.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

// A daytime line for a server time of day, on a date unlike the fake's local one.
std::string serverLine(int hour, int minute, int second) {
    // The formatted line is 24 characters plus "\r\n" plus the terminator, 27 bytes, for two-digit
    // fields.
    char line[32];
    // For example, serverLine(8, 0, 1) gives "Sun Dec 13 08:00:01 2026\r\n". Its date, 2026-12-13,
    // differs from the fixture's 2025-6-30, so a date taken from the server shows in seen().
    std::snprintf(line, sizeof line, "Sun Dec 13 %02d:%02d:%02d 2026\r\n", hour, minute, second);
    return line;
}

// The dialog on the fake platform, its server box filled in, the local clock on a date unlike
// any server's; it plays the server's side and condenses what was seen into one text.
class NTPQueryTest : public ::testing::Test {
protected:
    NTPQueryTest() {
        // Year, month, day, hour, minute and second, as the expected "set date 2025-6-30" and "set
        // time 7:21:0" show.
        fake.clock = {2025, 6, 30, 7, 21, 0, 1};
        // With an empty server box getNTPData stops after its first close and reports a failure,
        // as the port test's empty-server case shows.
        ntp.txtNTPServer.setText("127.0.0.1");
    }

    void setMode(int setDate, int setTime) {
        // Box values: 0 is unchecked, 1 checked and 2 greyed.
        ntp.chkSetDate.setValue(static_cast<std::int16_t>(setDate));
        ntp.chkSetTime.setValue(static_cast<std::int16_t>(setTime));
    }

    // Starts a query and forgets what starting it recorded.
    void start() {
        // getNTPData itself records socket calls ("close", "host ...", "port ...", "connect").
        // Clearing them afterwards leaves seen() and fake.messages with only what the reply
        // causes.
        ntp.getNTPData();
        fake.calls.clear();
        fake.socket.calls.clear();
        fake.messages.clear();
    }

    // What the clock and the user saw since the last look: clock settings and message
    // titles in order, and "closed" when the program closed the socket itself.
    std::string seen() {
        // Only clock settings and message titles count. The other recorded calls, such as "hide
        // ...", are dropped.
        std::vector<std::string> parts;
        for (const std::string& call : fake.calls) {
            // rfind with position 0 is a starts-with test.
            if (call.rfind("set ", 0) == 0) {
                parts.push_back(call);
            } else if (call.rfind("message ", 0) == 0) {
                // Cuts the 8-character "message " prefix, so "message NTP Sucess" becomes "NTP
                // Sucess".
                parts.push_back(call.substr(8));
            }
        }
        // One "closed" however many closes were recorded.
        if (std::count(fake.socket.calls.begin(), fake.socket.calls.end(), "close") > 0) {
            parts.push_back("closed");
        }
        // fake.messages is not cleared here, so tests that compare messages keep seeing every
        // message since start().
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
        // Settings, titles and closes up to the last arrival; for example "NTP Data Error!,
        // closed" when the program read bad data and closed the socket itself.
        const std::string before = seen();
        fake.socket.serverCloses();
        // Drops the close that the close event makes, so the part after " | " holds only settings
        // and titles raised at the close, such as the success title.
        fake.socket.calls.clear();
        return before + " | " + seen();
    }

    // Members are built in declaration order: the fake before the program that takes it, and the
    // program before the dialog.
    FakePlatform fake;
    Program program{fake};
    frmNTPSetup ntp{program};
};

struct ReplyCase {
    // Printed by SCOPED_TRACE so a failing mode names its case.
    const char* name;
    std::vector<std::string> arrivals;
    // Outcome per mode: report, Set Date only, Set Time only, both from the server.
    std::array<const char*, 4> outcomes;
};

TEST_F(NTPQueryTest, RepliesInEachMode) {
    // In report mode the Report message comes at arrival and nothing follows at the close.
    const char* report = "Report... | ";
    // A data error shows its title and closes the socket at arrival, so the server's close adds
    // nothing.
    const char* error = "NTP Data Error!, closed | ";
    // Set Date, Set Time, and the outcome they give; a greyed box takes both from the server.
    const int modes[][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3},
                            {2, 0, 3}, {0, 2, 3}, {2, 1, 3}, {2, 2, 3}};
    // Set Date only: the date comes from the server while the time is set to the local 7:21:0. The
    // success title appears only at the close.
    const char* fullDate = "set time 7:21:0, set date 2026-12-13 | NTP Sucess";
    // Set Time only: the server's 7:21:22 with the local 2025-6-30.
    const char* fullTime = "set time 7:21:22, set date 2025-6-30 | NTP Sucess";
    const char* fullBoth = "set time 7:21:22, set date 2026-12-13 | NTP Sucess";
    // The outcome where the time piece reads and the date piece does not, in Set Time only mode.
    const char* serverTimeLocalDate = fullTime;
    const std::vector<ReplyCase> cases{
        {"full line", {"Sun Dec 13 07:21:22 2026\r\n"}, {report, fullDate, fullTime, fullBoth}},
        {"day below 10",
         {"Sat Aug  5 14:00:00 1999\r\n"},
         {report, "set time 7:21:0, set date 1999-8-5 | NTP Sucess",
          "set time 14:0:0, set date 2025-6-30 | NTP Sucess",
          "set time 14:0:0, set date 1999-8-5 | NTP Sucess"}},
        {"year 2031",
         {"Thu Jan  2 23:59:59 2031\r\n"},
         {report, "set time 7:21:0, set date 2031-1-2 | NTP Sucess",
          "set time 23:59:59, set date 2025-6-30 | NTP Sucess",
          "set time 23:59:59, set date 2031-1-2 | NTP Sucess"}},
        // Shorter than 24: the time counts from the end and reads, the date does not.
        {"short reply", {"Dec 13 07:21:22 2026\r\n"}, {report, error, serverTimeLocalDate, error}},
        {"another layout", {"2026-12-13 07:21:22\r\n"}, {report, error, error, error}},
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
    // A maximum of 0 turns the delta check off, so server times far from 7:21 are still applied.
    // The delta test's "check off" case shows this.
    ntp.txtMaxDelta.setText("0");
    for (const ReplyCase& c : cases) {
        for (const auto& mode : modes) {
            SCOPED_TRACE(std::string(c.name) + ", Set Date " + std::to_string(mode[0]) +
                         ", Set Time " + std::to_string(mode[1]));
            // Every case and mode compares against the same local date and time.
            fake.clock = {2025, 6, 30, 7, 21, 0, 1};
            setMode(mode[0], mode[1]);
            // mode[2] picks the outcome: 0 report, 1 date only, 2 time only, 3 both. For example,
            // {2, 0, 3} means greyed Set Date with Set Time off takes both from the server.
            EXPECT_EQ(exchange(c.arrivals), c.outcomes[static_cast<std::size_t>(mode[2])]);
            // The server's close clears clockWasSet after any exchange, as
            // SuccessNoticeNeedsASettingAndNotifyOne also shows.
            EXPECT_FALSE(ntp.clockWasSet);
        }
    }
}

TEST_F(NTPQueryTest, ReportShowsTheFirstLineCutTo24Characters) {
    const struct {
        const char* name;
        std::vector<std::string> arrivals;
        std::string shown;
    } cases[] = {
        {"full line", {"Sun Dec 13 07:21:22 2026\r\n"}, "Sun Dec 13 07:21:22 2026"},
        {"longer line", {"Sun Dec 13 07:21:22 2026 UTC\r\n"}, "Sun Dec 13 07:21:22 2026"},
        {"another layout", {"2026-12-13 07:21:22\n"}, "2026-12-13 07:21:22"},
        {"line end first", {"\n60292 23-12-13 08:06:08 00 0\n"}, "60292 23-12-13 08:06:08 "},
        {"three pieces", {"Sun ", "Dec 13 ", "07:21:22 2026\r\n"}, "Sun Dec 13 07:21:22 2026"},
        {"a megabyte without a line end", {std::string(1 << 20, 'x')}, std::string(24, 'x')},
        {"ended by the close", {"Sat Aug 5 14:00:00 1999"}, "Sat Aug 5 14:00:00 1999"},
    };
    // Report mode, where the reply is only shown.
    setMode(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        for (const std::string& data : c.arrivals) {
            fake.socket.arrive(data);
        }
        // The close ends a reply that has no line end, as in the "ended by the close" case.
        fake.socket.serverCloses();
        // Exactly one message per query. For "line end first", the leading "\n" is not taken as an
        // empty first line: the 24 characters after it are shown.
        const std::vector<ShownMessage> expected{
            {reportHead + c.shown, MessageIcon::Information, "Report..."}};
        EXPECT_EQ(fake.messages, expected);
    }
}

TEST_F(NTPQueryTest, FormatNTPDataCutsItsArgument) {
    setMode(0, 0);
    std::string tempData = "Sun Dec 13 07:21:22 2026\r\nmore";
    // formatNTPData takes its argument by reference and leaves only the first line, without its
    // "\r\n".
    ntp.formatNTPData(tempData);
    EXPECT_EQ(tempData, "Sun Dec 13 07:21:22 2026");
}

TEST_F(NTPQueryTest, GatheringNeverKeepsMoreThanOneReply) {
    DaytimeQuery query;
    // start() readies the gatherer before the first gather.
    query.start();
    const std::string chunk(7, 'x');
    std::size_t largest = 0;
    std::optional<std::string> reply;
    // 150000 chunks of 7 exceed a megabyte, so the loop ends even if no reply ever comes. With
    // 7-character chunks the fourth gather reaches 28 characters and hands over 24.
    for (int i = 0; i < 150000 && !reply; ++i) {
        reply = query.gather(chunk);
        largest = std::max(largest, query.gatheredSize());
    }
    EXPECT_EQ(reply, std::string(24, 'x'));
    // Checked after every gather, so the gathered text never grows past one reply's length.
    EXPECT_LE(largest, DaytimeQuery::replyLength);
    // Once a reply has been handed over, further data is neither returned nor kept, and finish
    // gives nothing more.
    EXPECT_EQ(query.gather(std::string(1 << 20, 'y')), std::nullopt);
    EXPECT_EQ(query.gatheredSize(), 0u);
    EXPECT_EQ(query.finish(), std::nullopt);
}

TEST_F(NTPQueryTest, ServerCloseHandsOverAnUnfinishedReplyFirst) {
    setMode(1, 1);
    ntp.txtMaxDelta.setText("0");
    // Neither arrival ends with a line end, so nothing happens before the close. The close reads
    // the 23 characters, sets both pieces, and shows the success title.
    EXPECT_EQ(exchange({"Sat Aug 5 14:00:00", " 1999"}),
              " | set time 14:0:0, set date 1999-8-5, NTP Sucess");
}

struct DeltaCase {
    const char* name;
    // The local clock for the case.
    LocalDateTime local;
    std::string reply;
    // Text typed in the maximum box.
    const char* maximum;
    // Value of the Warn box: 0, 1 or 2.
    int warn;
    const char* outcome;
};

TEST_F(NTPQueryTest, DeltaIsCheckedAgainstAPositiveMaximum) {
    const LocalDateTime seven{2025, 6, 30, 7, 0, 0, 1};
    const LocalDateTime lateEvening{2025, 6, 30, 23, 59, 50, 1};
    const char* refused = "NTP Synchronization Failed | ";
    const char* applied8 = "set time 8:0:0, set date 2026-12-13 | NTP Sucess";
    const char* applied801 = "set time 8:0:1, set date 2026-12-13 | NTP Sucess";
    // 3600 ahead is applied and 3601 ahead or behind is refused, so the limit includes its value
    // and counts either direction. "3601 s" and "36 01" both admit 3601: a trailing word and inner
    // blanks are ignored. Across midnight the 15 seconds are not measured as 15, since 3600
    // refuses them. An empty, wordy or negative maximum turns the check off. With Warn at 0 or 2,
    // an over-limit reply sets nothing and shows nothing.
    const std::vector<DeltaCase> cases{
        {"3600 ahead", seven, serverLine(8, 0, 0), "3600", 1, applied8},
        {"3601 ahead", seven, serverLine(8, 0, 1), "3600", 1, refused},
        {"3601 behind", seven, serverLine(5, 59, 59), "3600", 1, refused},
        {"maximum with a fraction", seven, serverLine(8, 0, 1), "3600.5", 1, refused},
        {"maximum followed by a word", seven, serverLine(8, 0, 1), "3601 s", 1, applied801},
        {"maximum with blanks inside", seven, serverLine(8, 0, 1), "36 01", 1, applied801},
        {"across midnight", lateEvening, serverLine(0, 0, 5), "3600", 1, refused},
        {"across midnight, check off", lateEvening, serverLine(0, 0, 5), "0", 1,
         "set time 0:0:5, set date 2026-12-13 | NTP Sucess"},
        {"maximum empty", seven, serverLine(20, 0, 0), "", 1,
         "set time 20:0:0, set date 2026-12-13 | NTP Sucess"},
        {"maximum a word", seven, serverLine(20, 0, 0), "abc", 1,
         "set time 20:0:0, set date 2026-12-13 | NTP Sucess"},
        {"maximum negative", seven, serverLine(20, 0, 0), "-5", 1,
         "set time 20:0:0, set date 2026-12-13 | NTP Sucess"},
        {"no warning asked", seven, serverLine(8, 0, 1), "3600", 0, " | "},
        {"warning greyed", seven, serverLine(8, 0, 1), "3600", 2, " | "},
    };
    // Both from the server, so an applied reply shows a time and a date.
    setMode(1, 1);
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clock = c.local;
        ntp.txtMaxDelta.setText(c.maximum);
        ntp.chkMaxDeltaWarn.setValue(static_cast<std::int16_t>(c.warn));
        EXPECT_EQ(exchange({c.reply}), c.outcome);
    }
}

TEST_F(NTPQueryTest, RefusedWarningLeavesTheQueryToTheServer) {
    setMode(1, 1);
    // Set beforehand to show that the refusal clears it.
    ntp.clockWasSet = true;
    start();
    // 12:00 against 7:21 is far above the form's default maximum, 3600 as NTPSetupTest shows.
    fake.socket.arrive(serverLine(12, 0, 0));
    EXPECT_FALSE(ntp.clockWasSet);
    EXPECT_EQ(fake.messages,
              (std::vector<ShownMessage>{
                  {"Delta above Maximum", MessageIcon::Warning, "NTP Synchronization Failed"}}));
    // The program leaves the socket alone after a refusal; the server's close ends the query.
    EXPECT_TRUE(fake.socket.calls.empty());
}

TEST_F(NTPQueryTest, ClockRefusalSaysWhatIsMissing) {
    setMode(0, 1);
    // The fake refuses, so the "set time" call is recorded but the clock is not taken as set.
    fake.refuseClockSetting = true;
    start();
    fake.socket.arrive(serverLine(7, 21, 30));
    EXPECT_FALSE(ntp.clockWasSet);
    const std::vector<ShownMessage> expected{
        {"The system refused to set the clock. Run Horvane with the right to set the system "
         "time (for example CAP_SYS_TIME).",
         MessageIcon::Error, "NTP Data Error!"}};
    EXPECT_EQ(fake.messages, expected);
    // Time only in mode (0, 1), so only "set time" is tried before the error and the program's own
    // close.
    EXPECT_EQ(seen(), "set time 7:21:30, NTP Data Error!, closed");
}

TEST_F(NTPQueryTest, DataErrorShowsItsTextAndClearsClockWasSet) {
    setMode(1, 1);
    ntp.clockWasSet = true;
    start();
    // A layout the date and time readers reject, in a mode that needs both.
    fake.socket.arrive("2026-12-13 07:21:22\r\n");
    EXPECT_FALSE(ntp.clockWasSet);
    EXPECT_EQ(fake.messages,
              (std::vector<ShownMessage>{{dataErrorText, MessageIcon::Error, "NTP Data Error!"}}));
    // Unlike a refusal, a data error closes the socket itself.
    EXPECT_FALSE(fake.socket.open);
}

TEST_F(NTPQueryTest, SuccessNoticeNeedsASettingAndNotifyOne) {
    const ShownMessage notice{"Time was successfully set!", MessageIcon::None, "NTP Sucess"};
    const struct {
        int setDate;
        int notify;
        bool noticed;
    } cases[] = {{1, 1, true}, {1, 0, false}, {1, 2, false}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Set Date " + std::to_string(c.setDate) + ", notify " +
                     std::to_string(c.notify));
        setMode(c.setDate, 0);
        ntp.chkClockSetNotify.setValue(static_cast<std::int16_t>(c.notify));
        start();
        fake.socket.arrive(serverLine(7, 21, 0));
        // Set at arrival, only when a setting was made.
        EXPECT_EQ(ntp.clockWasSet, c.setDate == 1);
        // Leaves only what the close shows.
        fake.messages.clear();
        fake.socket.serverCloses();
        EXPECT_FALSE(ntp.clockWasSet);
        EXPECT_EQ(fake.messages,
                  c.noticed ? std::vector<ShownMessage>{notice} : std::vector<ShownMessage>{});
    }
}

TEST_F(NTPQueryTest, ErrorEventShowsTheSocketsDescriptionOnly) {
    setMode(1, 1);
    ntp.clockWasSet = true;
    start();
    // The socket reports an error with its own description.
    fake.socket.fail("Connection refused");
    EXPECT_EQ(fake.messages, (std::vector<ShownMessage>{
                                 {"Connection refused", MessageIcon::Error, "NTP Error!"}}));
    // The program neither closes the socket nor touches clockWasSet on this event.
    EXPECT_TRUE(fake.socket.calls.empty());
    EXPECT_TRUE(ntp.clockWasSet);
}

TEST_F(NTPQueryTest, SecondQueryClosesTheFirstWithoutNotice) {
    setMode(1, 1);
    ntp.txtMaxDelta.setText("0");
    start();
    fake.socket.arrive(serverLine(7, 21, 0));
    ASSERT_TRUE(ntp.clockWasSet);
    // Starts a second query while the first is still open.
    ntp.getNTPData();
    // The new query closes the previous socket before anything else.
    EXPECT_EQ(fake.socket.calls.front(), "close");
    // The first query's settings and the close, but no success title.
    EXPECT_EQ(seen(), "set time 7:21:0, set date 2026-12-13, closed");

    // A part of a reply on the first connection does not prefix the next one.
    start();
    // An unfinished reply on the first connection.
    fake.socket.arrive("Sun Dec 13 07:2");
    ntp.getNTPData();
    fake.socket.arrive("Sat Aug  5 14:00:00 1999\r\n");
    // Only the second connection's line is read; the leftover "Sun Dec 13 07:2" is dropped by the
    // new query.
    EXPECT_EQ(seen(), "set time 14:0:0, set date 1999-8-5, closed");
}

TEST_F(NTPQueryTest, ConnectionFailuresAndThePortNumber) {
    const struct {
        const char* server;
        const char* port;
        bool connectFails;
        std::vector<std::string> socketCalls;
        bool failed;
    } cases[] = {
        {"time.example", "13", false, {"close", "host time.example", "port 13", "connect"}, false},
        {"time.example",
         " 37 ",
         false,
         {"close", "host time.example", "port 37", "connect"},
         false},
        {"time.example",
         "12.5",
         false,
         {"close", "host time.example", "port 12", "connect"},
         false},
        {"time.example", "abc", false, {"close", "host time.example"}, true},
        {"time.example", "", false, {"close", "host time.example"}, true},
        {"time.example", "13x", false, {"close", "host time.example"}, true},
        {"time.example", "2147483648", false, {"close", "host time.example"}, true},
        {"time.example", "70000", false, {"close", "host time.example", "port 70000"}, true},
        {"time.example", "-1", false, {"close", "host time.example", "port -1"}, true},
        {"", "13", false, {"close"}, true},
        {"time.example", "13", true, {"close", "host time.example", "port 13", "connect"}, true},
    };
    // Every case begins with a close. Blanks around the port are ignored and "12.5" gives 12.
    // "abc", "", "13x" and "2147483648" stop before any port is set. "70000" and "-1" reach the
    // socket but stop before connect. An empty server stops right after the close, and a failing
    // connect shows the same error message.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("server '") + c.server + "', port '" + c.port + "'");
        ntp.txtNTPServer.setText(c.server);
        ntp.txtNTPPort.setText(c.port);
        fake.socket.failConnect = c.connectFails;
        fake.socket.calls.clear();
        fake.messages.clear();
        ntp.getNTPData();
        EXPECT_EQ(fake.socket.calls, c.socketCalls);
        const std::vector<ShownMessage> failure{
            {"Server already in use!", MessageIcon::Error, "NTP Connection Error!"}};
        EXPECT_EQ(fake.messages, c.failed ? failure : std::vector<ShownMessage>{});
    }
}

TEST(NTPDaytimePiecesTest, TimeOfDayIsTwoDigitsEachWithinTheDay) {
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
        // Only exactly "hh:mm:ss" reads: two digits each, hour 00-23, minute and second 00-59, and
        // no blanks, signs or extra characters.
        EXPECT_EQ(readTimePiece(c.piece).has_value(), c.readable);
    }
    const std::optional<ClockTime> time = readTimePiece("07:21:22");
    ASSERT_TRUE(time);
    // Packs the fields as hhmmss, so 7, 21 and 22 give 72122.
    EXPECT_EQ(time->hour * 10000 + time->minute * 100 + time->second, 72122);
}

TEST(NTPDaytimePiecesTest, DateIsAnEnglishMonthADayAndAFourDigitYear) {
    const struct {
        const char* piece;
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
        // Packs the date as yyyymmdd, so Aug 5 1999 gives 19990805. The cases show English month
        // abbreviations in any case and one- or two-digit days with any spacing. Four-digit years
        // other than 0000 read, and leap days follow the 400-year rule: 2000 and 2024 yes, 1900
        // and 2023 no.
        EXPECT_EQ(date ? date->year * 10000 + date->month * 100 + date->day : 0, c.ymd);
    }
}

TEST(NTPDaytimePiecesTest, PiecesAreCutAtFixedPlacesOrFromTheEnd) {
    // The date piece is the six characters from index 4, a blank, and the last four characters;
    // both long examples agree with this.
    EXPECT_EQ(datePieceOf("Sat Aug  5 14:00:00 1999"), "Aug  5 1999");
    // The time piece is the eight characters starting 13 from the end. For a 20-character line
    // that is index 7, so the time still reads.
    EXPECT_EQ(timePieceOf("Sat Aug  5 14:00:00 1999"), "14:00:00");
    EXPECT_EQ(datePieceOf("Dec 13 07:21:22 2026"), "13 07: 2026");
    EXPECT_EQ(timePieceOf("Dec 13 07:21:22 2026"), "07:21:22");
    // A string too short for those places gives itself whole for each part.
    EXPECT_EQ(datePieceOf("abc"), "abc abc");
    EXPECT_EQ(timePieceOf("abc"), "abc");
}

} // namespace
} // namespace horvane
