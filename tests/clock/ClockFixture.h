#pragma once

#include "clock/Program.h"
#include "clock/frmHorvane.h"
#include "setup/frmSetup.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace horvane {

// An empty directory of its own for each test, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string name =
            (std::filesystem::temp_directory_path() / "horvane-clock-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) {
            m_path = name;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The clock started in an empty current directory on the fake platform: no
// bootstrap file and no settings file, so every setting has its default.
class ClockFixture : public ::testing::Test {
protected:
    ClockFixture() { fake.currentDir = dir.path().string(); }

    void SetUp() override { ASSERT_FALSE(dir.path().empty()) << "no temp directory"; }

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

    TempDir dir;
    FakePlatform fake;
    Program program{fake};
    std::unique_ptr<frmHorvane> clock;
};

} // namespace horvane
