#pragma once

#include "clock/ProgramActions.h"
#include "clock/ProgramState.h"
#include "program/Clock.h"
#include "program/SharedDialogs.h"
#include "settings/BootstrapFile.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

class FileWatch;
class Platform;
class TimeServerDialog;

// The program: its clocks (the first named by the bootstrap file's first section, the others
// listed in its second), the dialogs they share (SharedDialogs), and the one timer that ticks
// them all. It carries out what a clock's menu hands over: the shared dialogs, a new
// clock, closing a clock, Exit. It knows nothing of how windows are drawn.
class Application : public ProgramActions {
public:
    explicit Application(Platform& platform);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up: reads the bootstrap file, starts every clock and the shared dialog, then ticks.
    void load();
    // Reads every clock's settings file and the bootstrap file's list again: a clock still listed
    // takes its file's settings as they now are (see Clock::reload), a file newly listed starts a
    // clock, and a clock no longer listed closes without saving over its file. Files not applied
    // are named, each with why, in one message. It writes nothing.
    void reload();
    // From now on every clock's settings file and the bootstrap file are watched: a change another
    // program makes to one reloads as reload() does, and a file it cannot apply is named once
    // for as long as it stays so.
    void watchFiles(FileWatch& watch);
    // The watch saw these files change. Files that hold what this program last wrote there are
    // its own Save, Close or New Clock and change nothing; any other change reloads.
    void filesChanged(const std::vector<std::string>& paths);
    // Unloads every window and ends the program. Every way the program ends comes here; only
    // the first call does anything.
    void unloadAll();

    // The clocks running, the first one first.
    const std::vector<std::unique_ptr<Clock>>& clocks() const { return m_clocks; }
    TimeServerDialog& timeServerSetup() { return m_dialogs.timeServerSetup(); }
    // One second of the clocks; the timer calls it.
    void tick();
    // Settings asked for from outside the program (the command line, the session bus): the setup
    // dialog of each clock that lets clicks through, one after another, since their own menus
    // cannot be reached; of the first clock when none does.
    void openSettings();

    void showTimeServerSetup(ClockWindow& clock) override;
    void synchroniseTime() override;
    void showAbout(ClockWindow& clock) override;
    std::optional<ZoneChoice> chooseTimeZone(ClockWindow& clock) override;
    void settingsFileChosen(const SettingsPlace& place) override;
    void newClock(ClockWindow& clock) override;
    void closeClock(ClockWindow& clock) override;
    void windowClosed(ClockWindow& clock) override;
    void startAtLogin(bool start) override;
    void menuOpening(ClockWindow& clock) override;
    void exitProgram() override { unloadAll(); }
    void textTimingChanged() override;
    bool clickThroughCanBeUndone() const override;
    void clickThroughKeptClickable() override;

    // Whether commands another start hands over (`--settings`) reach this program. Until told,
    // they are taken to: the program offers itself to them once its first clock is drawn, and
    // a clock that lets clicks through keeps its clicks from the moment the offer fails.
    void setReachedFromOutside(bool reached);

private:
    using ClockList = std::vector<std::unique_ptr<Clock>>;

    Clock& startClock(SettingsPlace place, const ProfileSnapshot& settings);
    // Starts the clock of a file on the list, or keeps the file listed and not started: past
    // the cap on clocks, or when it holds no clock's settings (a note, a file of /proc, one far
    // too large), which no clock would show and none may write. Answers why in that last case.
    std::optional<std::string> startListed(SettingsPlace place);
    // A reload that names a file it cannot apply only when it says something new of it: a
    // change seen on disk says nothing again of a fault the user has been told already.
    enum class Repeats { Say, Skip };
    void reload(Repeats repeats);
    // One message for the files a reload could not apply, each named with why; none for none.
    void sayNotApplied(const std::string& faults);
    // The watch follows the files in use: the bootstrap file, every clock's and the listed ones'.
    void rewatch();
    // A clock window's title names the clock, never what it shows, so that it holds still: the
    // program's name, and for a clock added to the first, its settings file's name as well, by
    // which a window list or a screen reader tells the clocks of one program apart. The first
    // clock is the program's own and cannot be closed; its title is the program's name alone.
    void nameWindow(Clock& clock);
    ClockList::iterator positionOf(const ClockWindow& window);
    // The running clock of a window; null for one closed and not yet ended.
    Clock* clockOf(const ClockWindow& window);
    // Takes a clock off the running ones and hides it; it is ended on a later tick, so that an
    // event of its own still under way finishes first.
    void endLater(ClockList::iterator position);
    // The files of the added clocks as the list keeps them: the running ones, then those past
    // the cap.
    std::vector<SettingsPlace> addedPlaces() const;
    // The settings file a new clock beside the given one gets: the first settings-N.ini there,
    // N from 2, that neither exists nor belongs to a clock or the list.
    std::string freeSettingsFile(const SettingsPlace& beside) const;
    bool recordAddedClocks();
    // Arms the one timer for the first change of any clock's text after the second given.
    void armForNextChange(long long utcSecond);

    Platform& m_platform;
    ProgramState m_state;
    SharedDialogs m_dialogs{m_platform, m_state};
    BootstrapFile m_bootstrap{""};
    ClockList m_clocks;
    // Clocks closed: ended on the first tick outside every modal event loop, once nothing that
    // was under way for them can still reach them.
    ClockList m_closed;
    // Clocks the list names that were not started (past the cap, or their files hold no
    // settings): written back so the list loses none.
    std::vector<SettingsPlace> m_notStarted;
    // The time server settings in force, and the query that runs on them.
    bool m_unloaded = false;
    bool m_timerStarted = false;
    bool m_reachedFromOutside = true;
    bool m_saidClickThroughKeptClickable = false;
    FileWatch* m_fileWatch = nullptr;
    // The last fault said of each file that could not be applied, until it applies again.
    std::map<std::string, std::string> m_faultsSaid;
};

} // namespace horvane
