#include "program/Clock.h"

#include "ini/ProfileSnapshot.h"
#include "ports/Platform.h"
#include "settings/SettingsChanges.h"
#include "settings/SettingsFaults.h"
#include "settings/SettingsFile.h"

namespace horvane {

Clock::Clock(Platform& platform, const ProgramState& program, ProgramActions& actions,
             SettingsPlace settingsPlace)
    : place(std::move(settingsPlace)), setup(platform, program, place, actions),
      window(platform, menu, actions), commands(platform, menu, setup, window, actions),
      m_platform(platform) {
    setup.attach(window);
    commands.attach();
}

Clock::~Clock() {
    // The windows go before the forms they show, so that no window event can reach a form that
    // no longer exists; the clock's own window goes with it.
    m_platform.destroyWindow(setup);
}

void Clock::load(const ProfileSnapshot& settings) {
    setup.showTitle();
    const ClockSettings fileHolds = readSettings(settings, ClockSettings{});
    setup.settingsFile.hold(fileHolds);
    window.load(setup.checked(fileHolds, window));
    setup.showSettings(window.settings());
}

std::optional<std::string> Clock::reload() {
    const ProfileSnapshot file = ProfileSnapshot::read(place.path());
    // A clock whose file was never saved, or was taken away, has nothing new to take.
    if (file.found() == ProfileSnapshot::Found::Missing) {
        return std::nullopt;
    }
    if (!holdsSettings(file)) {
        return notSettingsReason(file);
    }
    if (!file.endsWithLineEnd()) {
        return "it is empty or its last line is cut short, as a file still being written is";
    }
    // Only what the file changed since the clock last read or wrote it: every other setting
    // stays as the clock has it, saved or not.
    const ClockSettings fileHolds = readSettings(file, ClockSettings{});
    const ClockSettings settings =
        takeChanges(window.settings(), setup.settingsFile.held(), fileHolds);
    if (const CheckedSettings checked = checkSettings(settings, window.settings(), window);
        !checked.faults.empty()) {
        return faultMessage(checked.faults.front());
    }
    window.apply(settings);
    setup.settingsFile.hold(fileHolds);
    setup.showInForce(window.settings());
    return std::nullopt;
}

bool Clock::unload() {
    return setup.unload(window.settings());
}

void Clock::hide() {
    m_platform.hideWindow(window);
}

} // namespace horvane
