// The one clock timer sleeps until the next change of any clock's text, and is set anew the
// moment a setting, a menu command or a tick changes how often that text changes.

#include "clock/ClockFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace horvane {
namespace {

class ClockWakeTest : public ClockFixture {};

// The fake's clock: 1999-08-07 14:05:09 UTC.
constexpr long long now = 934'034'709;
constexpr long long nextSecond = now + 1;
constexpr long long nextMinute = 934'034'760;

struct WakeStep {
    std::string what;
    std::function<void(SetupDialog&)> change;
    long long armed;
};

TEST_F(ClockWakeTest, TheTimerIsSetAnewWheneverThePaceOfTheTextChanges) {
    start();
    ASSERT_EQ(fake.armedSecond, nextSecond);
    const auto apply = [this](const std::function<void(SetupDialog&)>& change) {
        ClockFixture::apply(change);
    };
    const std::vector<WakeStep> steps{
        {"seconds hidden",
         [&](SetupDialog&) { apply([](SetupDialog& s) { s.chkTimeSeconds.setValue(0); }); },
         nextMinute},
        {"seconds shown",
         [&](SetupDialog&) { apply([](SetupDialog& s) { s.chkTimeSeconds.setValue(1); }); },
         nextSecond},
        {"Internet time with hundredths, from the menu",
         [this](SetupDialog&) { menu().mnuiTime.onClick(); }, nextSecond},
        // Beat 586 of the day at BMT (14:05:09) ends at 14:05:16.8, shown from 14:05:17.
        {"whole beats",
         [&](SetupDialog&) {
             apply([](SetupDialog& s) {
                 s.chkTimeSeconds.setValue(0);
                 s.txtBMTTime.setText("0");
             });
         },
         now + 8},
        {"Internet time off, from the menu", [this](SetupDialog&) { menu().mnuiTime.onClick(); },
         nextMinute},
        {"the date alone",
         [&](SetupDialog&) {
             apply([](SetupDialog& s) {
                 s.chkDateDisplay.setValue(1);
                 s.chkTimeDisplay.setValue(0);
             });
         },
         nextMinute},
        {"the time again, with seconds",
         [&](SetupDialog&) {
             apply([](SetupDialog& s) {
                 s.chkTimeDisplay.setValue(1);
                 s.chkTimeSeconds.setValue(1);
             });
         },
         nextSecond},
    };
    for (const WakeStep& step : steps) {
        step.change(setup());
        EXPECT_EQ(fake.armedSecond, step.armed) << step.what;
    }
}

// Each tick arms the timer for the change after the second it drew, not a second at a time.
TEST_F(ClockWakeTest, WithMinutesOnlyEachTickSleepsToTheNextMinute) {
    start();
    change([](ClockSettings& s) { s.secondsShown = false; });
    fake.clock = {1999, 8, 7, 14, 6, 0, 6};
    fake.utc = nextMinute;
    fake.timerTick();
    EXPECT_EQ(text(), "14:06");
    EXPECT_EQ(fake.armedSecond, nextMinute + 60);
}

} // namespace
} // namespace horvane
