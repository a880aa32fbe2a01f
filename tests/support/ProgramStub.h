#pragma once

#include "clock/ProgramActions.h"

#include <functional>

namespace horvane {

// A program around a lone setup dialog or clock that does nothing asked of it, but for the
// request a test wants to see: a settings file chosen by Load.
struct ProgramStub : ProgramActions {
    void showTimeServerSetup(frmHorvane&) override {}
    void synchroniseTime() override {}
    void showAbout(frmHorvane&) override {}
    std::optional<ZoneChoice> chooseTimeZone(frmHorvane&) override { return std::nullopt; }
    void newClock(frmHorvane&) override {}
    void closeClock(frmHorvane&) override {}
    void windowClosed(frmHorvane&) override {}
    void startAtLogin(bool) override {}
    void menuOpening(frmHorvane&) override {}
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
