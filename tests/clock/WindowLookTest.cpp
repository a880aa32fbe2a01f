// A clock's window look and caption: what the window system is asked for, the caption in the text
// and in auto size, and the checks of opacity and caption when the setup dialog closes.

#include "clock/ClockFixture.h"

#include <string>

namespace horvane {
namespace {

using WindowLookTest = ClockFixture;

const ShownMessage opacityMessage{"Invalid Opacity! Must be from 10 to 100!", MessageIcon::Error,
                                  "Error..."};

TEST_F(WindowLookTest, TheSettingsGiveTheWindowItsLook) {
    const struct {
        const char* window;
        Colour text;
        WindowLook expected;
    } cases[] = {
        {"", 0x00816850, {false, std::nullopt, 1, false, ""}},
        {"SeeThrough=1\nOpacity=50\n", 0x00816850, {true, std::nullopt, 0.5, false, ""}},
        {"Shadow=1\nClickThrough=1\n", rgb(0xF0, 0xF0, 0xF0), {false, rgb(0, 0, 0), 1, true, ""}},
        {"Shadow=1\n", rgb(0x20, 0x20, 0x60), {false, rgb(0xFF, 0xFF, 0xFF), 1, false, ""}},
        {"ClickThrough=1\nCaption=Tokyo\n", 0x00816850, {false, std::nullopt, 1, true, "Tokyo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        writeSettings("[Cosmetics]\nlblTextColor=" + std::to_string(c.text) + "\n[Window]\n" +
                      c.window);

        start();

        EXPECT_EQ(fake.looks.at(clock), c.expected);
        // Neither the label's colour nor the window's shows on a see-through clock.
        EXPECT_EQ(clock->lblClock.transparent(), c.expected.seeThrough);
    }
}

TEST_F(WindowLookTest, TheCaptionStandsBeforeTheTextAndCountsInAutoSize) {
    writeSettings("[Settings]\nchkClkAutoSize=1\n");
    start();
    const std::string plain = text();
    const double width = window().width;

    change([](ClockSettings& s) { s.caption = "Tokyo"; });

    EXPECT_EQ(text(), "Tokyo " + plain);
    EXPECT_EQ(clock->lblClock.accessibleName(), text());
    EXPECT_EQ(window().width, width + 6 * fake.charWidth);
}

// The isolation that keeps a right-to-left caption from turning the time around is drawn, not
// read: a screen reader reads the caption as the user wrote it.
TEST_F(WindowLookTest, ACaptionIsolatedInDirectionIsReadAsWritten) {
    start();
    const std::string plain = text();

    change([](ClockSettings& s) { s.caption = "X\u202E"; });

    EXPECT_EQ(text(), "\u2068X\u202E\u2069 " + plain);
    EXPECT_EQ(clock->lblClock.accessibleName(), "X\u202E " + plain);
}

// A clock that lets every click through is reached again through the tray or a command from
// outside; where the desktop has neither, it keeps its clicks and says why, once for all clocks.
TEST_F(WindowLookTest, ClickThroughWithoutAWayBackKeepsTheClockClickableAndSaysWhyOnce) {
    const struct {
        bool tray;
        bool bus;
        bool letsClicksThrough;
    } cases[] = {
        {true, true, true},
        {true, false, true},
        {false, true, true},
        {false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tray ? "a tray" : "no tray") + (c.bus ? ", a bus" : ", no bus"));
        fake.messages.clear();
        fake.trayHost = c.tray;
        reachedFromOutside = c.bus;
        writeSettings("[Window]\nClickThrough=1\n");
        start();
        choose(clockAt(0), clockAt(0).menu.mnuNewClock);
        change([](ClockSettings& s) { s.opacity = 90; });

        for (std::size_t n = 0; n < 2; ++n) {
            EXPECT_EQ(fake.looks.at(&clockAt(n).window).clickThrough, c.letsClicksThrough);
            EXPECT_TRUE(clockAt(n).window.settings().clickThrough) << "the setting is kept";
        }
        ASSERT_EQ(fake.messages.size(), c.letsClicksThrough ? 0u : 1u);
        if (!c.letsClicksThrough) {
            EXPECT_NE(fake.messages.front().text.find("no system tray and no session bus"),
                      std::string::npos);
        }
        program.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
    }
}

TEST_F(WindowLookTest, CloseTellsOfAnOpacityOutOfRangeAndPutsBackTheOneInForce) {
    writeSettings("[Window]\nOpacity=70\n");
    start();
    // The rows run in order on one clock, so each puts back what the row before left in force.
    const struct {
        const char* typed;
        int kept;
        bool told;
    } cases[] = {{"9", 70, true},    {"10", 10, false}, {"101", 10, true},  {"100", 100, false},
                 {"-5", 100, true},  {"5", 100, true},  {"55%", 55, false}, {"", 55, true},
                 {"9.5", 10, false}, {"5.5", 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fake.messages.clear();

        apply([&](SetupDialog& s) { s.txtOpacity.setText(c.typed); });

        EXPECT_EQ(settings().opacity, c.kept);
        EXPECT_EQ(fake.messages,
                  c.told ? std::vector<ShownMessage>{opacityMessage} : std::vector<ShownMessage>{});
    }
}

// An opacity the file holds that is no number is refused with the message as one out of range is;
// only an empty value is the default, without a word.
TEST_F(WindowLookTest, AnOpacityOfTheFileThatIsNoNumberIsRefusedWithItsMessage) {
    const struct {
        const char* stored;
        bool told;
    } cases[] = {{"1e9", true},     {"NaN", true},  {"inf", true}, {"50%", true},
                 {"0x32", true},    {"--50", true}, {"0", true},   {"101", true},
                 {"9999999", true}, {"", false},    {"60", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSettings(std::string("[Window]\nOpacity=") + c.stored + "\n");
        fake.messages.clear();

        start();

        EXPECT_EQ(fake.messages,
                  c.told ? std::vector<ShownMessage>{opacityMessage} : std::vector<ShownMessage>{});
        EXPECT_EQ(settings().opacity, c.stored == std::string("60") ? 60 : 100);
    }
}

TEST_F(WindowLookTest, CloseCutsALongCaptionWithoutAWord) {
    start();

    apply([](SetupDialog& s) { s.txtCaption.setText("  " + std::string(70, 'c') + "  "); });

    EXPECT_EQ(settings().caption, std::string(64, 'c'));
    EXPECT_TRUE(fake.messages.empty());
}

} // namespace
} // namespace horvane
