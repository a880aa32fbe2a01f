#pragma once

#include "clock/ProgramActions.h"

#include <functional>

namespace horvane {

// A program around a lone setup dialog or clock that does nothing asked of it, but for the
// request a test wants to see: a settings file chosen by Load.
struct ProgramStub : ProgramActions {
    void showTimeServerSetup(ClockWindow&) override {}
    void synchroniseTime() override {}
    void showAbout(ClockWindow&) override {}
    std::optional<ZoneChoice> chooseTimeZone(ClockWindow&) override { return std::nullopt; }
    void newClock(ClockWindow&) override {}
    void closeClock(ClockWindow&) override {}
    void windowClosed(ClockWindow&) override {}
    void startAtLogin(bool) override {}
    void menuOpening(ClockWindow&) override {}
    void settingsFileChosen(const SettingsPlace& place) override {
        if (fileChosen) {
            fileChosen(place);
        }
    }
    void exitProgram() override {}
    void textTimingChanged() override {}
    bool clickThroughCanBeUndone() const override { return true; }
    void clickThroughKeptClickable() override {}

    std::function<void(const SettingsPlace&)> fileChosen;
};

} // namespace horvane
