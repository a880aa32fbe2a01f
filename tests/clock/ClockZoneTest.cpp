// A clock in a time zone of its own: it shows the date and time of that zone, daylight saving
// and half- and quarter-hour offsets included; Internet time stays Biel Mean Time; an unknown
// name shows the system's time and stays in the file.

#include "clock/ClockFixture.h"
#include "support/TestFiles.h"
#include "support/ZoneCases.h"

#include <functional>

namespace horvane {
namespace {

class ClockZoneTest : public ClockFixture {
protected:
    // Date and time both shown, seconds included, so that every field counts.
    static std::string settingsIn(const std::string& zone, bool internetTime = false) {
        return std::string("[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\n[Popups]\nmnuiTime=") +
               (internetTime ? "True" : "False") + "\n[Zone]\nTimeZone=" + zone + "\n";
    }
    // What the clock shows when the system's own clock reads `local`, no zone set.
    std::string shownAtSystemTime(const LocalDateTime& local) {
        writeSettings(settingsIn(""));
        fake.clock = local;
        start();
        return text();
    }
};

TEST_F(ClockZoneTest, ShowsTheDateAndTimeOfItsZone) {
    for (const ZoneCase& c : zoneCases()) {
        if (!c.shown) {
            continue;
        }
        const std::string expected = shownAtSystemTime(*c.shown);

        writeSettings(settingsIn(c.zone));
        fake.clock = LocalDateTime{1999, 8, 7, 14, 5, 9, 6}; // the system zone's reading: unused
        fake.utc = c.utc;
        start();

        EXPECT_EQ(text(), expected) << c.what << " (" << c.zone << ")";
    }
}

TEST_F(ClockZoneTest, FollowsTheZoneAtEveryTick) {
    writeSettings(settingsIn("Europe/London"));
    fake.utc = utcOf(2026, 3, 29, 0, 59, 59);
    start();
    const std::string before = text();

    fake.utc += 1;
    program->tick();

    EXPECT_NE(before.find("00:59:59"), std::string::npos) << before;
    EXPECT_NE(text().find("02:00:00"), std::string::npos) << text();
}

TEST_F(ClockZoneTest, AnUnknownZoneShowsTheSystemTimeAndKeepsItsName) {
    const std::string system = shownAtSystemTime(fake.clock);
    writeSettings(settingsIn("Mars/Olympus_Mons"));
    fake.utc = utcOf(2026, 1, 1, 12, 0, 0);

    start();
    EXPECT_EQ(text(), system);
    EXPECT_TRUE(fake.messages.empty());

    change([](ClockSettings& s) { s.saveOnExit = true; });
    program->unloadAll();
    const std::string saved = readTestFile(dir.path() / "settings.ini");
    EXPECT_NE(saved.find("TimeZone=Mars/Olympus_Mons\n"), std::string::npos) << saved;
}

// Each clock holds the zone it shows: its tick looks nothing up, however many clocks with however
// many different names run.
TEST_F(ClockZoneTest, ManyClocksInDifferentZonesLookNoZoneUpAtTheirTicks) {
    std::string bootstrap = "[Clocks]\n";
    for (int n = 0; n < 64; ++n) {
        const std::string file = "zone" + std::to_string(n) + ".ini";
        if (n > 0) {
            bootstrap += "Clock" + std::to_string(n) + "=" + file + "\n";
        }
        writeTestFile(dir.path() / (n == 0 ? "settings.ini" : file),
                      settingsIn("Nowhere/Zone_" + std::to_string(n)));
    }
    writeTestFile(dir.path() / "horvane.ini", bootstrap);
    start();
    ASSERT_EQ(program->clocks().size(), 64u);
    const int atStart = fake.zoneLookups;

    for (int second = 0; second < 3; ++second) {
        fake.utc += 1;
        program->tick();
    }

    EXPECT_LE(atStart, 64);
    EXPECT_EQ(fake.zoneLookups, atStart);
}

TEST_F(ClockZoneTest, InternetTimeStaysBielMeanTimeWhateverTheZone) {
    writeSettings(settingsIn("", true));
    start();
    const std::string withoutZone = text();

    writeSettings(settingsIn("Pacific/Chatham", true));
    start();

    EXPECT_EQ(text(), withoutZone);
    EXPECT_NE(text().find('@'), std::string::npos) << text();
}

// A zone that Reset or Load reads into the open setup dialog waits for its Close, as the dialog's
// other settings do: until then the clock ticks on in the zone and the formats it had.
TEST_F(ClockZoneTest, AZoneReadIntoTheOpenDialogWaitsForItsClose) {
    const std::string tokyo12Hour =
        "[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\n[Popups]\n"
        "mnu12Hour=True\nmnu24Hour=False\n[Zone]\nTimeZone=Asia/Tokyo\n";
    const struct {
        const char* command;
        std::function<void(SetupDialog&)> run;
    } commands[] = {
        {"Reset",
         [&](SetupDialog& dialog) {
             writeSettings(tokyo12Hour);
             dialog.cmdReset.onClick();
         }},
        {"Load",
         [&](SetupDialog& dialog) {
             writeTestFile(dir.path() / "tokyo.ini", tokyo12Hour);
             fake.fileAnswers.push_back((dir.path() / "tokyo.ini").string());
             dialog.cmdLoad.onClick();
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        writeSettings(settingsIn(""));
        fake.clock = LocalDateTime{2026, 1, 1, 12, 0, 0, 4};
        fake.utc = utcOf(2026, 1, 1, 12, 0, 0);
        start();
        std::string whileOpen;
        fake.whileModal = [&](Form& dialog) {
            c.run(dynamic_cast<SetupDialog&>(dialog));
            ++fake.clock.second;
            ++fake.utc;
            program->tick();
            whileOpen = text();
        };

        menu().mnuSettings.onClick();
        fake.whileModal = nullptr;

        EXPECT_EQ(whileOpen, "01.01.26 12:00:01");
        EXPECT_EQ(text(), "01.01.26 09:00:01 pm");
    }
}

} // namespace
} // namespace horvane
