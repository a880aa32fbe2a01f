#include "timesync/TimeServerDialog.h"

// Load, Close and Cancel of the time server dialog on real settings files in a fresh
// temporary directory, through the program's profile functions and the fake platform.

#include "support/FakePlatform.h"
#include "support/PrintTimeServerSettings.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace horvane {
namespace {

namespace fs = std::filesystem;

// The dialog with its settings file in a fresh temporary directory, removed afterwards; it
// reads the file back line by line and shows the seven settings as one text.
class NTPSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        place.iniPath = folder.slashed();
        place.iniFile = "settings.ini";
    }

    std::string settingsPath() const { return folder.slashed() + "settings.ini"; }

    void writeSettings(const std::string& text) const { writeTestFile(settingsPath(), text); }

    // The key lines of one section, in file order, without blank lines.
    std::vector<std::string> sectionLines(const std::string& section) const {
        std::istringstream in(readTestFile(settingsPath()));
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line.front() == '[') {
                inside = line == "[" + section + "]";
                continue;
            }
            if (inside && !line.empty()) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::string shown() const {
        std::ostringstream out;
        out << ntp.txtNTPServer.text() << "|" << ntp.txtNTPPort.text() << "|"
            << ntp.txtMaxDelta.text() << "|" << ntp.chkMaxDeltaWarn.value()
            << ntp.chkClockSetNotify.value() << ntp.chkSetDate.value() << ntp.chkSetTime.value();
        return out.str();
    }

    TempFolder folder;
    FakePlatform fake;
    SettingsPlace place;
    TimeServerDialog ntp{fake, place};
};

TEST_F(NTPSetupTest, FirstStartWithoutFileShowsTheDefaults) {
    ntp.load();
    EXPECT_EQ(shown(), "|13|3600|1111");
    EXPECT_EQ(place.iniFilePath, settingsPath());
    EXPECT_FALSE(fs::exists(settingsPath()));
}

TEST_F(NTPSetupTest, CloseWritesAllSevenKeysInOrderAndHides) {
    writeSettings("[Layout]\ntxtClkWidth=75\n");
    ntp.load();
    fake.calls.clear();
    ntp.cmdClose.onClick();
    const std::vector<std::string> expected{
        "txtNTPServer=",       "txtNTPPort=13", "txtMaxDelta=3600", "chkMaxDeltaWarn=1",
        "chkClockSetNotify=1", "chkSetDate=1",  "chkSetTime=1"};
    EXPECT_EQ(sectionLines("NTPSetup"), expected);
    EXPECT_EQ(sectionLines("Layout"), std::vector<std::string>{"txtClkWidth=75"});
    EXPECT_EQ(fake.calls, std::vector<std::string>{"hide frmNTPSetup"});

    ntp.txtNTPServer.setText("time.example");
    ntp.txtMaxDelta.setText("not a number");
    ntp.chkSetTime.setValue(0);
    ntp.cmdClose.onClick();
    const std::vector<std::string> edited{"txtNTPServer=time.example",
                                          "txtNTPPort=13",
                                          "txtMaxDelta=not a number",
                                          "chkMaxDeltaWarn=1",
                                          "chkClockSetNotify=1",
                                          "chkSetDate=1",
                                          "chkSetTime=0"};
    EXPECT_EQ(sectionLines("NTPSetup"), edited);
}

// Files as the program has always written them come back from a load and a Close without a
// change byte for byte: line ends, the other sections, the keys' order and every value as typed.
TEST_F(NTPSetupTest, CloseWithoutAChangeWritesAFileBackAsItWas) {
    const struct {
        const char* name;
        bool there; // whether the file is there before the load
        std::string file;
    } cases[] = {
        {"a first Close, without a file", false,
         "[NTPSetup]\ntxtNTPServer=\ntxtNTPPort=13\ntxtMaxDelta=3600\nchkMaxDeltaWarn=1\n"
         "chkClockSetNotify=1\nchkSetDate=1\nchkSetTime=1\n"},
        {"between a clock's sections, with line ends of two bytes", true,
         "[Layout]\r\ntxtClkWidth=75\r\n\r\n[NTPSetup]\r\ntxtNTPServer=time.example\r\n"
         "txtNTPPort=37\r\ntxtMaxDelta=not a number\r\nchkMaxDeltaWarn=0\r\n"
         "chkClockSetNotify=2\r\nchkSetDate=1\r\nchkSetTime=0\r\n\r\n[Window]\r\n"
         "Opacity=100\r\n"},
        {"keys in another order, greyed boxes", true,
         "[NTPSetup]\nchkSetTime=2\nchkSetDate=2\ntxtMaxDelta=-5\ntxtNTPPort=abc\n"
         "txtNTPServer=192.0.2.1\nchkClockSetNotify=0\nchkMaxDeltaWarn=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeServerDialog fresh{fake, place};
        fs::remove(settingsPath());
        if (c.there) {
            writeSettings(c.file);
        }
        fresh.load();
        fresh.cmdClose.onClick();
        EXPECT_EQ(readTestFile(settingsPath()), c.file);
    }
}

// Each field has its control, which shows it and reads it back; the settings in force are what
// Close took from the controls or Cancel read from the file, never what is only typed.
TEST_F(NTPSetupTest, TheControlsShowTheSettingsInForceAndCloseOrCancelSetThem) {
    TimeServerSettings typed;
    typed.server = "time.example";
    typed.port = "37";
    typed.maximumDelta = "60";
    typed.warnAboveMaximum = SwitchMark::ofValue(CheckState::greyed);
    typed.notifyWhenSet = false;
    typed.setDate = CheckState::unchecked;
    typed.setTime = CheckState::greyed;
    ntp.showSettings(typed);
    EXPECT_EQ(shown(), "time.example|37|60|2002");
    EXPECT_EQ(ntp.shownSettings(), typed);
    EXPECT_EQ(ntp.settings(), TimeServerSettings{}) << "typed only";

    ntp.cmdClose.onClick();
    EXPECT_EQ(ntp.settings(), typed);

    // The file holds every key now, so Cancel puts each one back.
    ntp.txtNTPPort.setText("38");
    ntp.chkSetTime.setValue(CheckState::checked);
    ntp.cmdCancel.onClick();
    EXPECT_EQ(ntp.settings(), typed);
    EXPECT_EQ(ntp.shownSettings(), typed);
}

TEST_F(NTPSetupTest, CancelRereadsTheFileAndKeepsTypedValuesForMissingKeys) {
    writeSettings("[NTPSetup]\ntxtNTPServer=time.example\ntxtNTPPort=\nchkSetDate=0\n");
    ntp.txtNTPServer.setText("typed.example");
    ntp.txtNTPPort.setText("37");
    ntp.txtMaxDelta.setText("42");
    ntp.chkSetDate.setValue(1);
    ntp.chkSetTime.setValue(0);
    fake.calls.clear();
    ntp.cmdCancel.onClick();
    EXPECT_EQ(shown(), "time.example||42|1100");
    EXPECT_EQ(fake.calls, std::vector<std::string>{"hide frmNTPSetup"});
}

TEST_F(NTPSetupTest, CheckBoxValuesFromTheFile) {
    const struct {
        const char* stored;
        int value; // what the box shows when it held 1 before
    } cases[] = {
        {"0", 0},    {"2", 2}, {" 0 ", 0}, {"0.5", 0}, {"1.5", 2}, {"2.5", 2}, {"-0.4", 0},
        {"word", 1}, {"7", 1}, {"-1", 1},  {"3", 1},   {"", 1},    {"0x", 1},  {"99999", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "'");
        writeSettings(std::string("[NTPSetup]\nchkSetDate=") + c.stored + "\n");
        ntp.chkSetDate.setValue(1);
        ntp.load();
        EXPECT_EQ(ntp.chkSetDate.value(), c.value);
    }
}

TEST_F(NTPSetupTest, AKeyThatIsNoCheckBoxValueDoesNotStopTheLoad) {
    writeSettings("[NTPSetup]\ntxtNTPServer=a\ntxtNTPPort=b\ntxtMaxDelta=c\nchkMaxDeltaWarn=word\n"
                  "chkClockSetNotify=0\nchkSetDate=7\nchkSetTime=2\n");
    ntp.load();
    EXPECT_EQ(shown(), "a|b|c|1012");
}

// The dialog exists from start-up for its settings; its notes are measured, which loads the
// dialogs' font, only as it is about to be shown.
TEST_F(NTPSetupTest, TheTwoNotesTakeTheSizeOfTheirTextOnceTheDialogIsShown) {
    struct CountingPlatform : FakePlatform {
        Size measureText(const FontSpec& font, const std::string& text) const override {
            ++measured;
            return FakePlatform::measureText(font, text);
        }
        mutable int measured = 0;
    } counting;
    const TimeServerDialog fresh(counting, place);
    EXPECT_EQ(counting.measured, 0);
    ntp.fitNotes();
    // The fake measures 8 pixels a character and 16 a line.
    EXPECT_EQ(ntp.labelInfo1.place(), (Rect{97, 11, 25 * 8, 16}));
    EXPECT_EQ(ntp.labelInfo2.place(), (Rect{4, 55, 61 * 8, 16}));
}

TEST_F(NTPSetupTest, ALongValueComesBackCutTo127Characters) {
    writeSettings("[NTPSetup]\ntxtNTPServer=" + std::string(200, 'h') + "\n");
    ntp.load();
    EXPECT_EQ(ntp.txtNTPServer.text(), std::string(127, 'h'));
}

} // namespace
} // namespace horvane
