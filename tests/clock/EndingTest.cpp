// Every way the program ends runs the unload of Exit once: the window manager closing the
// clock saves as Exit does, and a second request (a signal during the save, the window closing
// as the program quits) neither saves again nor quits again.

#include "clock/ClockFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace horvane {
namespace {

using EndingTest = ClockFixture;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(EndingTest, ClosingTheClockEndsAsExitDoesAndOnlyOnce) {
    start();
    setup().mnuSaveOnExit.setChecked(true);
    setup().txtClkXPos.setText("123");
    clock->closeRequested();
    const std::string saved = contents(dir.path() / "settings.ini");
    EXPECT_NE(saved.find("txtClkXPos=123\n"), std::string::npos);
    EXPECT_NE(saved.find("mnuSaveOnExit=True"), std::string::npos);

    setup().txtClkXPos.setText("456");
    clock->closeRequested();
    program->unloadAll();
    EXPECT_EQ(contents(dir.path() / "settings.ini"), saved);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "quit"), 1);
}

} // namespace
} // namespace horvane
