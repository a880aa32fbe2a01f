// Every way the program ends runs the unload of Exit once: the window manager closing the
// clock saves as Exit does, and a second request (a signal during the save, the window closing
// as the program quits) neither saves again nor quits again.

#include "clock/ClockFixture.h"
#include "support/TestFiles.h"

#include <algorithm>

namespace horvane {
namespace {

using EndingTest = ClockFixture;

TEST_F(EndingTest, ClosingTheClockEndsAsExitDoesAndOnlyOnce) {
    start();
    change([](ClockSettings& s) {
        s.saveOnExit = true;
        s.left = 123;
    });
    clock->closeRequested();
    const std::string saved = readTestFile(dir.path() / "settings.ini");
    EXPECT_NE(saved.find("txtClkXPos=123\n"), std::string::npos);
    EXPECT_NE(saved.find("mnuSaveOnExit=True"), std::string::npos);

    change([](ClockSettings& s) { s.left = 456; });
    clock->closeRequested();
    program->unloadAll();
    EXPECT_EQ(readTestFile(dir.path() / "settings.ini"), saved);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "quit"), 1);
}

} // namespace
} // namespace horvane
