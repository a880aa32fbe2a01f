#pragma once

#include "base/NumberText.h"
#include "clock/ClockWindow.h"
#include "program/Application.h"
#include "setup/SetupDialog.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // Writes and reads a file in the current directory, byte for byte.
    void put(const std::string& name, const std::string& text) {
        writeTestFile(dir.path() / name, text);
    }
    std::string get(const std::string& name) const { return readTestFile(dir.path() / name); }

    // Starts the program afresh; a test may start it more than once. The clock is the first.
    ClockWindow& start() {
        clock = nullptr;
        program.reset();
        program = std::make_unique<Application>(fake);
        program->load();
        program->setReachedFromOutside(reachedFromOutside);
        clock = &program->clocks().front()->window;
        return *clock;
    }

    SetupDialog& setup() { return program->clocks().front()->setup; }
    ClockMenu& menu() { return program->clocks().front()->menu; }
    Clock& clockAt(std::size_t index) { return *program->clocks().at(index); }
    // The settings file of each running clock, the first one first.
    std::vector<std::string> runningFiles() const {
        std::vector<std::string> files;
        for (const auto& running : program->clocks()) {
            files.push_back(running->place.iniFile);
        }
        return files;
    }
    // Right-clicks the clock and chooses the item from its own menu.
    void choose(Clock& clicked, MenuItem& item) { choose(fake, clicked, item); }
    static void choose(FakePlatform& platform, Clock& clicked, MenuItem& item) {
        platform.chooseMenuItem = [&item](Form&) { return &item; };
        clicked.window.mouseDown(MouseButton::Right, 10, 5);
        clicked.window.mouseUp(10, 5);
        clicked.window.click();
        platform.chooseMenuItem = nullptr;
    }
    ClockState& state() { return clock->state(); }
    const std::string& text() const { return clock->lblClock.caption(); }
    Rect window() const { return fake.windowRect(*clock); }

    // Applies a change made in the setup dialog of the first clock, or of another, as the program
    // does: its Settings command opens the dialog on the clock's settings, the change is made in
    // the controls while it shows, and its Close checks what the dialog hands back and applies it.
    // Every picture load it starts arrives.
    template <typename Change> void apply(Change change) { apply(clockAt(0), change); }
    template <typename Change> void apply(Clock& clicked, Change change) {
        const std::function<void(Form&)> outer = fake.whileModal;
        fake.whileModal = [&](Form& shown) {
            if (&shown == &clicked.setup) {
                change(clicked.setup);
            } else if (outer) {
                outer(shown);
            }
        };
        clicked.menu.mnuSettings.onClick();
        fake.whileModal = outer;
        fake.finishPictureLoads();
    }

    // Applies a change of the clock's settings themselves, as a menu command does.
    template <typename Change> void change(Change edit) {
        clockAt(0).commands.change(edit);
        fake.finishPictureLoads();
    }

    const ClockSettings& settings() const { return clock->settings(); }
    // The BMT offset in force as the settings file holds it.
    std::string bmtText() const {
        const std::optional<double>& offset = settings().bmtOffset;
        return offset ? numberText(*offset) : std::string();
    }

    TempFolder dir;
    FakePlatform fake;
    std::unique_ptr<Application> program;
    ClockWindow* clock = nullptr;
    // Whether the program started serves its folder on a session bus, as it learns once its
    // first clock is drawn.
    bool reachedFromOutside = true;
};

} // namespace horvane
