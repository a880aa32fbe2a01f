#include "settings/TimeServerSettings.h"

// The time server settings as a value: its reading from and writing to the section "NTPSetup"
// on real files in a fresh temporary directory, the numbers its texts hold, and its faults.

#include "ini/ProfileSnapshot.h"
#include "settings/TimeServerFaults.h"
#include "settings/TimeServerFile.h"
#include "support/PrintTimeServerSettings.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace horvane {
namespace {

// Settings with no field at its default, so that a key read, or kept, shows.
TimeServerSettings edited() {
    TimeServerSettings s;
    s.server = "typed.example";
    s.port = "37";
    s.maximumDelta = "42";
    s.warnAboveMaximum = false;
    s.notifyWhenSet = SwitchMark::ofValue(CheckState::greyed);
    s.setDate = CheckState::unchecked;
    s.setTime = CheckState::greyed;
    return s;
}

class TimeServerSettingsTest : public ::testing::Test {
protected:
    std::string path() const { return folder.slashed() + "settings.ini"; }

    TimeServerSettings read(const std::string& file, const TimeServerSettings& current) const {
        writeTestFile(path(), file);
        return readTimeServerSettings(ProfileSnapshot::read(path()), current);
    }

    TempFolder folder;
};

// What the program wrote before reads as the values it was written from, and writing them into
// that file changes no byte of it.
TEST_F(TimeServerSettingsTest, AnOldFileReadsAndWritesBackByteForByte) {
    TimeServerSettings typed = edited();
    typed.server = "time.example";
    typed.port = "12.5";
    typed.maximumDelta = "not a number";
    const struct {
        const char* name;
        std::string file;
        TimeServerSettings holds;
    } cases[] = {
        {"the defaults alone",
         "[NTPSetup]\ntxtNTPServer=\ntxtNTPPort=13\ntxtMaxDelta=3600\nchkMaxDeltaWarn=1\n"
         "chkClockSetNotify=1\nchkSetDate=1\nchkSetTime=1\n",
         TimeServerSettings{}},
        {"typed texts and greyed boxes between a clock's sections, line ends of two bytes",
         "[Layout]\r\ntxtClkWidth=75\r\n\r\n[NTPSetup]\r\ntxtNTPServer=time.example\r\n"
         "txtNTPPort=12.5\r\ntxtMaxDelta=not a number\r\nchkMaxDeltaWarn=0\r\n"
         "chkClockSetNotify=2\r\nchkSetDate=0\r\nchkSetTime=2\r\n\r\n[Window]\r\nOpacity=100\r\n",
         typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeServerSettings settings = read(c.file, edited());
        EXPECT_EQ(settings, c.holds);
        EXPECT_EQ(writeTimeServerSettings(settings, path()), OwnProfileWrite::Written);
        EXPECT_EQ(readTestFile(path()), c.file);
    }
}

// A key the file lacks keeps the value in hand, as does a box whose text is no check box value;
// a text is taken as it stands, empty or not a number, and cut as every setting's is.
TEST_F(TimeServerSettingsTest, OddOrMissingValuesReadAsBefore) {
    const TimeServerSettings current = edited();
    const auto with = [&current](auto change) {
        TimeServerSettings s = current;
        change(s);
        return s;
    };
    const struct {
        std::string line;
        TimeServerSettings holds;
    } cases[] = {
        {"", current},
        {"txtNTPServer=" + std::string(200, 'h'),
         with([](TimeServerSettings& s) { s.server = std::string(127, 'h'); })},
        {"txtNTPPort=", with([](TimeServerSettings& s) { s.port = ""; })},
        {"txtMaxDelta=ten", with([](TimeServerSettings& s) { s.maximumDelta = "ten"; })},
        {"chkSetDate=1.5", with([](TimeServerSettings& s) { s.setDate = CheckState::greyed; })},
        {"chkSetDate=word", current},
        {"chkSetTime=3", current},
        {"chkSetTime=", current},
        {"chkMaxDeltaWarn=2",
         with([](TimeServerSettings& s) { s.warnAboveMaximum = SwitchMark::ofValue(2); })},
        {"chkClockSetNotify=-1", current},
        {"chkClockSetNotify=0.4", with([](TimeServerSettings& s) { s.notifyWhenSet = false; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[NTPSetup] " + c.line);
        EXPECT_EQ(read("[NTPSetup]\n" + c.line + "\n", current), c.holds);
    }
    EXPECT_EQ(read("[Layout]\ntxtClkWidth=75\n", current), current) << "no section at all";
}

// The faults in the order the user is told of them, with the port a query connects to and the
// largest change it makes.
TEST_F(TimeServerSettingsTest, FaultsPortAndLimitOfTheTexts) {
    const std::string noServer = "No time server is set.";
    const std::string badPort = "The port must be a number from 1 to 65535.";
    const struct {
        const char* server;
        const char* port;
        const char* maximum;
        std::vector<std::string> messages;
        std::optional<long long> portNumber;
        std::optional<double> limit;
    } cases[] = {
        {"time.example", "13", "3600", {}, 13, 3600},
        {"time.example", " 37 ", "3600.5", {}, 37, 3600.5},
        {"time.example", "12.5", "3601 s", {}, 12, 3601},
        {"time.example", "13.5", "36 01", {}, 14, 3601},
        {"time.example", "1", "", {}, 1, std::nullopt},
        {"time.example", "65535", "abc", {}, 65535, std::nullopt},
        {"time.example", "65536", "0", {badPort}, std::nullopt, std::nullopt},
        {"time.example", "0", "-5", {badPort}, std::nullopt, std::nullopt},
        {"time.example", "13x", "1", {badPort}, std::nullopt, 1},
        {"time.example", "", "3600", {badPort}, std::nullopt, 3600},
        {"", "13", "3600", {noServer}, 13, 3600},
        {"", "abc", "3600", {noServer, badPort}, std::nullopt, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("server '") + c.server + "', port '" + c.port + "', maximum '" +
                     c.maximum + "'");
        TimeServerSettings settings;
        settings.server = c.server;
        settings.port = c.port;
        settings.maximumDelta = c.maximum;
        std::vector<std::string> messages;
        for (const TimeServerFault fault : timeServerFaults(settings)) {
            messages.push_back(faultMessage(fault));
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(portNumber(settings), c.portNumber);
        EXPECT_EQ(deltaLimit(settings), c.limit);
    }
}

} // namespace
} // namespace horvane
