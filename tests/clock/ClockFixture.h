#pragma once

#include "clock/frmHorvane.h"
#include "program/Application.h"
#include "setup/frmSetup.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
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
        writeTestFile(dir.path() / "settings.ini", text);
    }

    // Starts the program afresh; a test may start it more than once. The clock is the first.
    frmHorvane& start() {
        clock = nullptr;
        program.reset();
        program = std::make_unique<Application>(fake);
        program->load();
        clock = &program->clocks().front()->window;
        return *clock;
    }

    frmSetup& setup() { return program->clocks().front()->setup; }
    ClockState& state() { return clock->state(); }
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
    std::unique_ptr<Application> program;
    frmHorvane* clock = nullptr;
};

} // namespace horvane
