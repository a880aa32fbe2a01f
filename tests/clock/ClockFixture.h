#pragma once

#include "clock/Program.h"
#include "clock/frmHorvane.h"
#include "setup/frmSetup.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace horvane {

// The clock started in an empty current directory on the fake platform: no
// bootstrap file and no settings file, so every setting has its default.
class ClockFixture : public ::testing::Test {
protected:
    ClockFixture() { fake.currentDir = dir.path().string(); }

    // Writes settings.ini, the file a start without bootstrap file reads.
    void writeSettings(const std::string& text) {
        std::ofstream(dir.path() / "settings.ini") << text;
    }

    // Starts the program afresh; a test may start it more than once.
    frmHorvane& start() {
        clock.reset();
        program.state = ProgramState{};
        program.clock = ClockState{};
        clock = std::make_unique<frmHorvane>(program);
        clock->load();
        return *clock;
    }

    frmSetup& setup() { return clock->setup(); }
    const std::string& text() const { return clock->lblClock.caption(); }
    Rect window() const { return fake.windowRect(*clock); }

    // Applies a change made in the setup dialog, as closing the dialog does, and lets every
    // picture load it starts arrive.
    template <typename Change> void apply(Change change) {
        change(setup());
        clock->loadSettings();
        fake.finishPictureLoads();
    }

    TempFolder dir;
    FakePlatform fake;
    Program program{fake};
    std::unique_ptr<frmHorvane> clock;
};

} // namespace horvane
