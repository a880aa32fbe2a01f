#include "program/Clock.h"

#include "platform/Platform.h"
#include "platform/ProfileSnapshot.h"
#include "settings/SettingsFile.h"

#include <fstream>

namespace horvane {

Clock::Clock(Platform& platform, const ProgramState& program, ProgramActions& actions,
             SettingsPlace settingsPlace)
    : place(std::move(settingsPlace)), setup(platform, program, place, actions),
      window(platform, setup, actions), commands(platform, setup, window, actions),
      m_platform(platform) {
    commands.attach();
}

Clock::~Clock() {
    // The windows go before the forms they show, so that no window event can reach a form that
    // no longer exists; the clock's own window goes with it.
    m_platform.destroyWindow(setup);
}

void Clock::load(const ProfileSnapshot& settings) {
    setup.showTitle();
    window.load(setup.checked(readSettings(settings, ClockSettings{}), window));
    setup.showSettings(window.settings());
}

namespace {

// Whether the file's last line is whole: a file another program is still writing in place is
// cut anywhere, most often in the middle of a line. An empty file is a write just begun.
bool endsWithLineEnd(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) {
        return false;
    }
    file.seekg(-1, std::ios::end);
    char last = 0;
    return file.get(last) && (last == '\n' || last == '\r');
}

} // namespace

std::optional<std::string> Clock::reload() {
    const std::string path = place.path();
    const ProfileSnapshot file = ProfileSnapshot::read(path);
    // A clock whose file was never saved, or was taken away, has nothing new to take.
    if (file.found() == ProfileSnapshot::Found::Missing) {
        return std::nullopt;
    }
    if (!holdsSettings(file)) {
        return "it holds no clock's settings";
    }
    if (!endsWithLineEnd(path)) {
        return "it is empty or its last line is cut short, as a file still being written is";
    }
    const ClockSettings settings = readSettings(file, ClockSettings{});
    if (const std::optional<std::string> fault = setup.fault(settings, window)) {
        return *fault;
    }
    window.apply(settings);
    return std::nullopt;
}

void Clock::unload() {
    setup.unload(window.settings());
}

void Clock::hide() {
    m_platform.hideWindow(window);
}

} // namespace horvane
