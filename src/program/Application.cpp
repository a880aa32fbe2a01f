#include "program/Application.h"

#include "base/NumberText.h"
#include "clock/DesktopPlacement.h"
#include "files/FolderState.h"
#include "files/OwnWrites.h"
#include "ini/ProfileSnapshot.h"
#include "ports/FileWatch.h"
#include "ports/Platform.h"
#include "program/LoginEntry.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace horvane {

namespace {

constexpr char separator = '/';

// Every clock window's title starts with the program's name.
constexpr const char* programName = "Horvane";

// A new clock stands this far right of and below the clock it was made from (or one more step for
// each clock already there), so that each shows.
constexpr double newClockOffset = 20;

// settings-2.ini, settings-3.ini, ...: past this many files in one folder something is wrong.
constexpr int lastSettingsNumber = 9999;

// The new clock's file: the settings of the clock it is made from as they stand, its place at.
bool writeNewClockFile(Clock& source, const std::string& path, const Rect& at) {
    ClockSettings settings = source.window.settings();
    settings.left = at.left;
    settings.top = at.top;
    return source.setup.settingsFile.saveTo(settings, path);
}

} // namespace

Application::Application(Platform& platform) : m_platform(platform) {}

Application::~Application() {
    // The windows go before the forms they show, so that no window event can reach a form that
    // no longer exists.
    m_dialogs.destroyWindows();
    m_closed.clear();
    m_clocks.clear();
}

void Application::load() {
    std::string startDir = m_platform.currentDirectory();
    if (startDir.empty() || startDir.back() != separator) {
        startDir += separator;
    }
    m_bootstrap = BootstrapFile(startDir);
    const ProfileSnapshot bootstrap = m_bootstrap.read();

    // The first clock and the time server dialog take their settings from one reading of the
    // first clock's file, however large it is.
    SettingsPlace firstPlace = m_bootstrap.firstClock(bootstrap);
    const ProfileSnapshot settings = ProfileSnapshot::read(firstPlace.path());
    m_clocks.push_back(std::make_unique<Clock>(m_platform, m_state, *this, std::move(firstPlace)));
    Clock& first = *m_clocks.front();
    // The first clock is the program's own; only the ones added later can be closed.
    first.menu.mnuCloseClock.setEnabled(false);
    nameWindow(first);
    m_dialogs.load(first.place, settings);
    first.load(settings);

    std::string notSettings;
    for (SettingsPlace& place : m_bootstrap.addedClocks(bootstrap, first.place)) {
        // A request to end may come while a start-up message box waits.
        if (m_unloaded) {
            return;
        }
        const std::string path = place.path();
        if (const std::optional<std::string> why = startListed(std::move(place))) {
            notSettings += '\n' + path + ": " + *why + '.';
        }
    }
    if (m_unloaded) {
        return;
    }
    // The clocks tick while these wait to be read.
    m_platform.startClockTimer([this] { tick(); });
    m_timerStarted = true;
    rewatch();
    armForNextChange(m_platform.utcNow());
    if (!m_bootstrap.trusted()) {
        m_platform.messageBox(m_bootstrap.path() +
                                  " belongs to another user and lies in a folder every user may "
                                  "write, so it is not used.\nThe clocks start as if it were not "
                                  "there, and it is never written.",
                              MessageIcon::Warning, "Horvane");
    }
    if (!notSettings.empty() && !m_unloaded) {
        m_platform.messageBox("No clock was started for these files in the list in " +
                                  m_bootstrap.path() + ", since they are no clock's settings:" +
                                  notSettings + "\nThey are left as they are and stay listed.",
                              MessageIcon::Warning, "Horvane");
    }
}

void Application::textTimingChanged() {
    if (m_timerStarted) {
        armForNextChange(m_platform.utcNow());
    }
}

void Application::setReachedFromOutside(bool reached) {
    if (reached == m_reachedFromOutside) {
        return;
    }
    m_reachedFromOutside = reached;
    for (const auto& clock : m_clocks) {
        if (clock->window.settings().clickThrough) {
            clock->window.apply(clock->window.settings()); // its look, asked afresh
        }
    }
}

bool Application::clickThroughCanBeUndone() const {
    return m_reachedFromOutside || m_platform.hasTrayHost();
}

void Application::clickThroughKeptClickable() {
    // Once for the program: every clock that asks meets the same desktop, and the setting stays
    // as the user chose it, to work where the desktop has a way back.
    if (m_saidClickThroughKeptClickable) {
        return;
    }
    m_saidClickThroughKeptClickable = true;
    m_platform.messageBox(
        "The clock still takes clicks: this desktop has no system tray and no session bus, so "
        "nothing could reach a clock that lets every click through to untick Click-through "
        "again.\nClick-through stays set in its settings and works where the desktop has a tray "
        "or a session bus.",
        MessageIcon::Information, "Click-through...");
}

void Application::armForNextChange(long long utcSecond) {
    std::vector<TextTiming> timings;
    for (const std::unique_ptr<Clock>& clock : m_clocks) {
        timings.push_back(clock->window.textTiming());
    }
    // A clock closed a moment ago ends on the next tick.
    const long long next = nextTextChange(timings, utcSecond);
    m_platform.armClockTimer(m_closed.empty() ? next : std::min(next, utcSecond + 1));
}

Clock& Application::startClock(SettingsPlace place, const ProfileSnapshot& settings) {
    m_clocks.push_back(std::make_unique<Clock>(m_platform, m_state, *this, std::move(place)));
    Clock& clock = *m_clocks.back();
    nameWindow(clock);
    clock.load(settings);
    return clock;
}

void Application::nameWindow(Clock& clock) {
    const bool first = &clock == m_clocks.front().get();
    clock.window.setTitle(first ? programName
                                : std::string(programName) + " - " + clock.place.iniFile);
}

void Application::unloadAll() {
    // A second request (a signal during the save, the window closing as the program quits)
    // must neither save twice nor cut the first save short.
    if (m_unloaded || m_clocks.empty() || !m_dialogs.loaded()) {
        return;
    }
    m_unloaded = true;
    // The time server dialog saves nothing at exit; each clock's setup dialog saves its own.
    std::string notSaved;
    for (const std::unique_ptr<Clock>& clock : m_clocks) {
        // A folder that refuses the write (read-only, full) keeps the file it holds, and the end
        // goes on without a word, as a session's end cannot wait for a click; a folder that
        // went away while the clock ran is said, since the user would look for the file there.
        if (!clock->unload() && folderIsGone(clock->place.iniPath)) {
            notSaved +=
                "\n" + clock->place.iniFilePath + ": " + notWrittenReason(clock->place.iniPath);
        }
    }
    // Settings the user asked to keep and that are lost are said, where they could not go.
    if (!notSaved.empty()) {
        m_platform.messageBox("The settings of these clocks could not be saved at exit:" + notSaved,
                              MessageIcon::Error, "Error...");
    }
    m_platform.quit();
}

void Application::reload() {
    reload(Repeats::Say);
}

void Application::watchFiles(FileWatch& watch) {
    m_fileWatch = &watch;
    rewatch();
}

void Application::rewatch() {
    if (m_fileWatch == nullptr || m_unloaded) {
        return;
    }
    std::vector<std::string> paths{m_bootstrap.path()};
    for (const std::unique_ptr<Clock>& clock : m_clocks) {
        paths.push_back(clock->place.path());
    }
    for (const SettingsPlace& place : m_notStarted) {
        paths.push_back(place.path());
    }
    m_fileWatch->watch(paths,
                       [this](const std::vector<std::string>& changed) { filesChanged(changed); });
}

void Application::filesChanged(const std::vector<std::string>& paths) {
    if (std::any_of(paths.begin(), paths.end(),
                    [](const std::string& path) { return !OwnWrites::holdsOwnWrite(path); })) {
        reload(Repeats::Skip);
    }
}

void Application::reload(Repeats repeats) {
    if (m_unloaded || m_clocks.empty()) {
        return;
    }
    std::string faults;
    // A fault is said once; a reload of its own accord says it again only when it has changed.
    const auto noteFault = [&](const std::string& path, const std::string& fault) {
        const auto said = m_faultsSaid.find(path);
        if (repeats == Repeats::Skip && said != m_faultsSaid.end() && said->second == fault) {
            return;
        }
        m_faultsSaid[path] = fault;
        faults += '\n' + path + ": " + fault + '.';
    };
    const auto keepRunning = [&](Clock& clock) {
        const std::string path = clock.place.path();
        const std::optional<std::string> fault = clock.reload();
        if (!fault) {
            m_faultsSaid.erase(path);
            return;
        }
        noteFault(path, *fault);
    };
    keepRunning(*m_clocks.front());

    const ProfileSnapshot bootstrap = m_bootstrap.read();
    if (const std::optional<std::string> why = m_bootstrap.unreadable(bootstrap)) {
        // A list that cannot be read is not an empty one: every clock goes on as it is, its
        // own file still read, until the list can be read again.
        for (std::size_t i = 1; i < m_clocks.size(); ++i) {
            keepRunning(*m_clocks[i]);
        }
        noteFault(m_bootstrap.path(),
                  *why + "; the list of clocks cannot be read, so every clock keeps running");
        sayNotApplied(faults);
        return;
    }
    m_faultsSaid.erase(m_bootstrap.path());
    std::vector<SettingsPlace> listed = m_bootstrap.addedClocks(bootstrap, m_clocks.front()->place);
    const auto isListed = [&](const SettingsPlace& place) {
        return std::any_of(listed.begin(), listed.end(), [&](const SettingsPlace& entry) {
            return BootstrapFile::sameFile(entry.path(), place.path());
        });
    };
    // Clocks taken off the list close as they are: their files hold what the list's editor left
    // there, so nothing is saved over them.
    for (std::size_t i = m_clocks.size(); i-- > 1;) {
        if (!isListed(m_clocks[i]->place)) {
            endLater(m_clocks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    m_notStarted.clear();
    for (SettingsPlace& place : listed) {
        const auto running =
            std::find_if(std::next(m_clocks.begin()), m_clocks.end(), [&](const auto& clock) {
                return BootstrapFile::sameFile(clock->place.path(), place.path());
            });
        if (running != m_clocks.end()) {
            keepRunning(**running);
            continue;
        }
        // A start says which files hold no settings; a reload has said it then.
        startListed(std::move(place));
        if (m_unloaded) {
            return;
        }
    }
    textTimingChanged();
    rewatch();
    sayNotApplied(faults);
}

std::optional<std::string> Application::startListed(SettingsPlace place) {
    if (m_clocks.size() > BootstrapFile::maxAddedClocks) {
        m_notStarted.push_back(std::move(place));
        return std::nullopt;
    }
    const ProfileSnapshot added = ProfileSnapshot::read(place.path());
    if (!holdsSettings(added)) {
        m_notStarted.push_back(std::move(place));
        return notSettingsReason(added);
    }
    startClock(std::move(place), added);
    return std::nullopt;
}

void Application::sayNotApplied(const std::string& faults) {
    if (!faults.empty()) {
        m_platform.messageBox("These settings files were not applied; their clocks keep the "
                              "settings they have:" +
                                  faults,
                              MessageIcon::Warning, "Horvane");
    }
}

void Application::tick() {
    // The second this tick draws: the next wake-up is counted from it, so that a tick that ran
    // late still wakes for the change after it.
    const long long utcSecond = m_platform.utcNow();
    // A tick can come inside the event loop of a message box or dialog, opened by code that
    // still has a closed clock on its stack (a message about that very clock): the closed
    // clocks end only on a tick outside every such loop.
    if (!m_platform.inModalLoop()) {
        m_closed.clear();
    }
    for (const std::unique_ptr<Clock>& clock : m_clocks) {
        clock->window.tick();
    }
    armForNextChange(utcSecond);
}

Application::ClockList::iterator Application::positionOf(const ClockWindow& window) {
    return std::find_if(m_clocks.begin(), m_clocks.end(),
                        [&](const auto& clock) { return &clock->window == &window; });
}

Clock* Application::clockOf(const ClockWindow& window) {
    const auto found = positionOf(window);
    return found == m_clocks.end() ? nullptr : found->get();
}

void Application::openSettings() {
    std::vector<Clock*> unreachable;
    for (const auto& clock : m_clocks) {
        if (clock->window.settings().clickThrough) {
            unreachable.push_back(clock.get());
        }
    }
    if (unreachable.empty() && !m_clocks.empty()) {
        unreachable.push_back(m_clocks.front().get());
    }
    for (Clock* clock : unreachable) {
        // A dialog shown before may have ended the program or closed this clock (from another
        // clock's tray menu); a closed clock is only ended later, so the pointer still reads.
        if (m_unloaded || clockOf(clock->window) == nullptr) {
            continue;
        }
        clock->commands.editSettings();
    }
}

void Application::endLater(ClockList::iterator position) {
    (*position)->hide();
    m_closed.push_back(std::move(*position));
    m_clocks.erase(position);
    textTimingChanged();
}

void Application::showTimeServerSetup(ClockWindow& clock) {
    m_dialogs.showTimeServerSetup(clock);
}

void Application::synchroniseTime() {
    m_dialogs.synchroniseTime();
}

void Application::showAbout(ClockWindow& clock) {
    m_dialogs.showAbout(clock);
}

std::optional<ZoneChoice> Application::chooseTimeZone(ClockWindow& window) {
    if (clockOf(window) == nullptr) {
        return std::nullopt;
    }
    std::optional<ZoneChoice> chosen = m_dialogs.chooseTimeZone(window);
    return m_unloaded ? std::nullopt : chosen;
}

// A Load rewrites the entry of the clock it was made in: the first clock's section, or the list.
void Application::settingsFileChosen(const SettingsPlace& place) {
    const auto found = std::find_if(m_clocks.begin(), m_clocks.end(),
                                    [&](const auto& clock) { return &clock->place == &place; });
    if (found == m_clocks.end()) {
        return;
    }
    if (found == m_clocks.begin()) {
        m_bootstrap.recordFirstClock(place);
    } else {
        nameWindow(**found);
        recordAddedClocks();
    }
    rewatch();
}

std::string Application::freeSettingsFile(const SettingsPlace& beside) const {
    std::vector<SettingsPlace> taken = addedPlaces();
    taken.push_back(m_clocks.front()->place);
    for (int number = 2; number <= lastSettingsNumber; ++number) {
        const std::string name = "settings-" + std::to_string(number) + ".ini";
        const std::string path = beside.iniPath + name;
        std::error_code error;
        if (std::filesystem::exists(path, error) || error) {
            continue;
        }
        if (std::none_of(taken.begin(), taken.end(), [&](const SettingsPlace& place) {
                return BootstrapFile::sameFile(place.path(), path);
            })) {
            return name;
        }
    }
    return {};
}

void Application::newClock(ClockWindow& window) {
    // A clock closed a moment ago may still have an event on its way.
    Clock* const found = clockOf(window);
    if (found == nullptr || m_unloaded) {
        return;
    }
    Clock& source = *found;
    if (m_clocks.size() > BootstrapFile::maxAddedClocks) {
        m_platform.messageBox("No more clocks can be added.", MessageIcon::Error, "Error...");
        return;
    }
    SettingsPlace place;
    place.iniPath = source.place.iniPath;
    place.iniFile = freeSettingsFile(source.place);
    const std::string path = place.path();
    if (place.iniFile.empty() || !BootstrapFile::writable(m_bootstrap.listedName(place))) {
        m_platform.messageBox("No settings file for a new clock can be made beside " +
                                  source.place.path() + ".",
                              MessageIcon::Error, "Error...");
        return;
    }
    // The new clock goes where no clock stands, so that it is not taken for one already there.
    std::vector<Rect> standing;
    for (const auto& clock : m_clocks) {
        standing.push_back(m_platform.windowRect(clock->window));
    }
    const Rect at = besideOnDesktop(m_platform.windowRect(window), standing, m_platform.monitors(),
                                    newClockOffset);
    if (!writeNewClockFile(source, path, at)) {
        m_platform.messageBox("The new clock's settings could not be saved to " + path +
                                  ".\nThe file, or the folder that holds it, cannot be written.",
                              MessageIcon::Error, "Error...");
        return;
    }
    startClock(std::move(place), ProfileSnapshot::read(path));
    if (recordAddedClocks()) {
        rewatch();
        return;
    }
    // Unlisted, the clock would be gone at the next start without a word; it goes now instead,
    // with the file made for it a moment ago.
    endLater(std::prev(m_clocks.end()));
    std::error_code error;
    std::filesystem::remove(path, error);
    m_platform.messageBox("The new clock could not be listed in " + m_bootstrap.path() +
                              ".\nThe file, or the folder that holds it, cannot be written.",
                          MessageIcon::Error, "Error...");
}

void Application::closeClock(ClockWindow& window) {
    const auto found = positionOf(window);
    if (found == m_clocks.end() || found == m_clocks.begin() || m_unloaded) {
        return;
    }
    const bool saved = (*found)->unload();
    const std::string file = (*found)->place.iniFilePath;
    const std::string folder = (*found)->place.iniPath;
    endLater(found);
    rewatch();
    if (!recordAddedClocks()) {
        m_platform.messageBox(
            "The closed clock could not be taken off the list in " + m_bootstrap.path() +
                ".\nThe file, or the folder that holds it, cannot be written, so the clock will be "
                "back at the next start.",
            MessageIcon::Error, "Error...");
    }
    if (!saved) {
        m_platform.messageBox("The closed clock's settings could not be saved to " + file + ".\n" +
                                  notWrittenReason(folder),
                              MessageIcon::Error, "Error...");
    }
}

void Application::windowClosed(ClockWindow& window) {
    const auto found = positionOf(window);
    if (found == m_clocks.begin()) {
        unloadAll();
    } else if (found != m_clocks.end()) {
        closeClock(window);
    }
}

void Application::startAtLogin(bool start) {
    const LoginEntry entry = LoginEntry::forThisProgram(m_platform.currentDirectory());
    if (start && !entry.namesFit()) {
        m_platform.messageBox("No login entry can start this folder: its name, or the "
                              "program's, holds a control character (such as a tab or an "
                              "escape) or bytes that are not UTF-8 text, which an entry cannot "
                              "hold.\nRename the folder to start it at login.",
                              MessageIcon::Error, "Error...");
        return;
    }
    if (start ? entry.write() : entry.remove()) {
        return;
    }
    m_platform.messageBox(
        start ? "The login entry " + entry.path() +
                    " could not be written.\nThe file, or the "
                    "folder that holds it, cannot be written, or this folder's name cannot go "
                    "into it."
              : "The login entry " + entry.path() + " could not be removed.",
        MessageIcon::Error, "Error...");
}

void Application::menuOpening(ClockWindow& window) {
    if (Clock* const clock = clockOf(window)) {
        clock->menu.showMarks(
            clock->window.settings(),
            LoginEntry::forThisProgram(m_platform.currentDirectory()).startsThisFolder());
    }
}

std::vector<SettingsPlace> Application::addedPlaces() const {
    std::vector<SettingsPlace> places;
    for (std::size_t i = 1; i < m_clocks.size(); ++i) {
        places.push_back(m_clocks[i]->place);
    }
    places.insert(places.end(), m_notStarted.begin(), m_notStarted.end());
    return places;
}

bool Application::recordAddedClocks() {
    return m_bootstrap.recordAddedClocks(addedPlaces());
}

} // namespace horvane
