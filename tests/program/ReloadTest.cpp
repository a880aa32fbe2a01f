// A change to a watched file reloads unless it is the program's own write; a reload reads every
// clock's settings file and the bootstrap file's list again: changed settings apply, new entries
// start clocks, entries taken off close theirs without writing, and a file that cannot be applied
// keeps its clock as it is and is named once with why.

#include "clock/ClockFixture.h"
#include "ini/ProfileText.h"
#include "ports/FileWatch.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace horvane {
namespace {

namespace fs = std::filesystem;

using ReloadTest = ClockFixture;

TEST_F(ReloadTest, ChangedSettingsApplyToEveryClockWithoutAWrite) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("settings.ini", "[Layout]\ntxtClkWidth=100\n[Popups]\nmnuSaveOnExit=True\n");
    put("a.ini", "[Layout]\ntxtClkXPos=300\n");
    start();
    ASSERT_EQ(clockAt(0).window.settings().width, 100);

    put("settings.ini", "[Layout]\ntxtClkWidth=140\n[Popups]\nmnuSaveOnExit=True\n");
    put("a.ini", "[Layout]\ntxtClkXPos=320\n[Settings]\nchkDateDisplay=1\n");
    program->reload();

    EXPECT_EQ(clockAt(0).window.settings().width, 140);
    EXPECT_EQ(fake.windowRect(clockAt(0).window).width, 140);
    EXPECT_EQ(fake.windowRect(clockAt(1).window).left, 320);
    EXPECT_TRUE(clockAt(1).window.settings().dateShown);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(get("settings.ini"), "[Layout]\ntxtClkWidth=140\n[Popups]\nmnuSaveOnExit=True\n");
    EXPECT_EQ(get("a.ini"), "[Layout]\ntxtClkXPos=320\n[Settings]\nchkDateDisplay=1\n");
}

// A file changed while the setup dialog is open shows in the controls the user has not changed,
// so that Close keeps it, while what the user typed stays.
TEST_F(ReloadTest, AFileChangedWhileTheDialogIsOpenShowsInTheControlsNotTypedIn) {
    put("settings.ini", "[Window]\nCaption=Lima\n");
    start();
    fake.whileModal = [this](Form&) {
        setup().txtClkWidth.setText("120");
        put("settings.ini", "[Layout]\ntxtClkWidth=90\n[Window]\nCaption=Tokyo\n");
        program->reload();
        EXPECT_EQ(setup().txtCaption.text(), "Tokyo");
        EXPECT_EQ(setup().txtClkWidth.text(), "120");
        setup().cmdClose.onClick();
    };

    menu().mnuSettings.onClick();

    EXPECT_EQ(settings().caption, "Tokyo");
    EXPECT_EQ(settings().width, 120);
    EXPECT_EQ(text().rfind("Tokyo ", 0), 0u) << text();
}

TEST_F(ReloadTest, NewEntriesStartClocksAndRemovedOnesCloseWithoutSaving) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\nClock2=b.ini\n");
    put("a.ini", "[Popups]\nmnuSaveOnExit=True\n");
    put("b.ini", "[Layout]\ntxtClkXPos=300\n");
    put("c.ini", "[Layout]\ntxtClkXPos=500\n");
    start();
    ASSERT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "a.ini", "b.ini"}));

    put("horvane.ini", "[Clocks]\nClock1=b.ini\nClock2=c.ini\n");
    program->reload();
    program->tick();

    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "b.ini", "c.ini"}));
    EXPECT_EQ(fake.windowRect(clockAt(2).window).left, 500);
    // The closed clock's Save on Exit does not write over the file, nor is the list rewritten.
    EXPECT_EQ(get("a.ini"), "[Popups]\nmnuSaveOnExit=True\n");
    EXPECT_EQ(get("horvane.ini"), "[Clocks]\nClock1=b.ini\nClock2=c.ini\n");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ReloadTest, AFileThatCannotBeAppliedKeepsTheRunningSettingsAndIsNamedWithWhy) {
    std::string tooManyLines = "[Layout]\n";
    for (std::size_t n = 0; n <= ProfileText::maxNamedLines; ++n) {
        tooManyLines += 'k';
        tooManyLines += std::to_string(n);
        tooManyLines += "=1\n";
    }
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"[Layout]\ntxtClkWidth=150\n[Settings]\nchkDateDisplay=0\nchkTimeDisplay=0\n",
         "Either Date or the Time must be Displayed!"},
        {"[Layout]\ntxtClkWidth=150\n[Settings]\ntxtBMTTime=13\n", "Invalid BMT Time Setting!"},
        {"[Layout]\ntxtClkWidth=150\n[Window]\nOpacity=5\n",
         "Invalid Opacity! Must be from 10 to 100!"},
        {"[Layout]\ntxtClkWidth=0\n", "Invalid Clock width and/or height!"},
        {"[Layout]\ntxtClkWidth=150\n[Cosmetics]\nlblTextA", "last line is cut short"},
        {"", "empty"},
        {"just some notes\n", "holds no clock's settings"},
        {tooManyLines, "more than 8192 section and key lines"},
    };
    for (const auto& c : cases) {
        put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
        put("a.ini", "[Layout]\ntxtClkWidth=90\n");
        start();
        const ClockSettings before = clockAt(1).window.settings();
        const Rect shown = fake.windowRect(clockAt(1).window);
        fake.messages.clear();

        put("a.ini", c.text);
        program->reload();

        EXPECT_EQ(clockAt(1).window.settings(), before) << c.why;
        EXPECT_EQ(fake.windowRect(clockAt(1).window), shown) << c.why;
        ASSERT_EQ(fake.messages.size(), 1u) << c.why;
        const std::string& said = fake.messages.front().text;
        EXPECT_NE(said.find((dir.path() / "a.ini").string() + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_EQ(get("a.ini"), c.text);
    }
}

// A folder moved away (or made unreadable) while the program runs holds a list that cannot be
// read, which is not an empty list: every clock keeps running, the user is told, and a save
// that then fails names where it could not write.
TEST_F(ReloadTest, AListThatCannotBeReadKeepsEveryClockAndTheSaveSaysWhereItFailed) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("settings.ini", "[Popups]\nmnuSaveOnExit=True\n");
    put("a.ini", "[Layout]\ntxtClkXPos=300\n");
    start();
    ClockSettings dragged = clockAt(0).window.settings();
    dragged.left = 123;
    clockAt(0).window.apply(dragged);
    const fs::path moved = dir.path().string() + "-moved";
    fs::rename(dir.path(), moved);

    program->reload();
    program->tick();
    const std::vector<std::string> running = runningFiles();
    ASSERT_EQ(fake.messages.size(), 1u);
    const std::string said = fake.messages.front().text;
    program->unloadAll();
    fs::rename(moved, dir.path());

    EXPECT_EQ(running, (std::vector<std::string>{"settings.ini", "a.ini"}));
    EXPECT_NE(said.find((dir.path() / "horvane.ini").string() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    ASSERT_EQ(fake.messages.size(), 2u);
    const std::string atExit = fake.messages.back().text;
    EXPECT_NE(atExit.find((dir.path() / "settings.ini").string()), std::string::npos) << atExit;
    EXPECT_NE(atExit.find("is gone"), std::string::npos) << atExit;
}

// The files the program asked to watch, and the report of a change, as the watch would send it.
struct FakeFileWatch : FileWatch {
    void watch(const std::vector<std::string>& watched, Changed report) override {
        paths = watched;
        changed = std::move(report);
    }
    std::vector<std::string> paths;
    Changed changed;
};

class WatchedFilesTest : public ReloadTest {
protected:
    void startWatched() {
        start();
        program->watchFiles(files);
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    FakeFileWatch files;
};

TEST_F(WatchedFilesTest, EveryClocksFileAndTheListAreWatchedAsTheyChange) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("a.ini", "[Layout]\ntxtClkXPos=300\n");
    startWatched();
    EXPECT_EQ(files.paths,
              (std::vector<std::string>{path("horvane.ini"), path("settings.ini"), path("a.ini")}));

    put("b.ini", "[Layout]\ntxtClkXPos=500\n");
    put("horvane.ini", "[Clocks]\nClock1=b.ini\n");
    files.changed({path("horvane.ini")});
    program->tick();

    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "b.ini"}));
    EXPECT_EQ(files.paths,
              (std::vector<std::string>{path("horvane.ini"), path("settings.ini"), path("b.ini")}));
    put("b.ini", "[Layout]\ntxtClkXPos=520\n");
    files.changed({path("b.ini")});
    EXPECT_EQ(fake.windowRect(clockAt(1).window).left, 520);
}

// The program's own Save is reported like any write, perhaps late, after the clock has changed
// again: taken for another's, it would put the saved settings back over the newer ones.
TEST_F(WatchedFilesTest, TheProgramsOwnWriteReloadsNothing) {
    put("settings.ini", "[Layout]\ntxtClkWidth=100\n");
    startWatched();
    Clock& first = clockAt(0);
    ASSERT_TRUE(first.setup.settingsFile.saveTo(first.window.settings(), path("settings.ini")));
    ClockSettings changed = first.window.settings();
    changed.width = 130;
    first.window.apply(changed);

    files.changed({path("settings.ini")});

    EXPECT_EQ(first.window.settings().width, 130);
    // Written by another program, the same file is taken up: what it changed in it.
    std::string text = get("settings.ini");
    text.replace(text.find("txtClkWidth=100"), 15, "txtClkWidth=110");
    put("settings.ini", text);
    files.changed({path("settings.ini")});
    EXPECT_EQ(first.window.settings().width, 110);
}

// A clock's state applied and not saved (a drag, a zone, a font) is the user's until they save
// or leave it: an edit of another clock's file, or of another setting of its own, keeps it.
TEST_F(WatchedFilesTest, AnEditTakesUpOnlyWhatChangedInTheFileThatChanged) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("settings.ini", "[Layout]\ntxtClkXPos=100\ntxtClkBorder=1\n");
    put("a.ini", "[Layout]\ntxtClkXPos=300\n");
    startWatched();
    ClockSettings first = clockAt(0).window.settings();
    first.left = 150;
    first.timeZone = "Asia/Tokyo";
    clockAt(0).window.apply(first);
    ClockSettings added = clockAt(1).window.settings();
    added.left = 640;
    added.top = 200;
    added.timeZone = "America/New_York";
    added.font.name = "Courier New";
    clockAt(1).window.apply(added);
    const ClockSettings addedShown = clockAt(1).window.settings();

    put("settings.ini", "[Layout]\ntxtClkXPos=100\ntxtClkBorder=3\n");
    files.changed({path("settings.ini")});

    first.border = 3;
    EXPECT_EQ(clockAt(0).window.settings(), first);
    EXPECT_EQ(clockAt(1).window.settings(), addedShown);
    EXPECT_EQ(fake.windowRect(clockAt(1).window).left, 640);
    // Asked for, a reload reads every file, and a file that did not change changes nothing.
    program->reload();
    EXPECT_EQ(clockAt(0).window.settings(), first);
    EXPECT_EQ(clockAt(1).window.settings(), addedShown);
    EXPECT_TRUE(fake.messages.empty());
}

// After a Save, an edit of the file is measured against what the Save wrote: a setting changed
// on the clock since then stays.
TEST_F(WatchedFilesTest, AnEditAfterASaveTakesUpOnlyTheEdit) {
    put("settings.ini", "[Layout]\ntxtClkWidth=100\n");
    startWatched();
    Clock& first = clockAt(0);
    ClockSettings saved = first.window.settings();
    saved.font.size = 10.5;
    first.window.apply(saved);
    ASSERT_TRUE(first.setup.settingsFile.save(first.window.settings()));
    ClockSettings dragged = first.window.settings();
    dragged.left = 250;
    first.window.apply(dragged);

    std::string text = get("settings.ini");
    text.replace(text.find("txtClkWidth=100"), 15, "txtClkWidth=140");
    put("settings.ini", text);
    files.changed({path("settings.ini")});

    dragged.width = 140;
    EXPECT_EQ(first.window.settings(), dragged);
}

// A file put back as the program last wrote it (a backup copied back, an undo, a checkout) is a
// change like any other: ignored, the clock would keep the edit and write it over the file at
// exit.
TEST_F(WatchedFilesTest, AFilePutBackToTheProgramsOwnWriteIsTakenUp) {
    put("settings.ini", "[Popups]\nmnuSaveOnExit=True\n");
    startWatched();
    Clock& first = clockAt(0);
    ASSERT_TRUE(first.setup.settingsFile.save(first.window.settings()));
    const std::string written = get("settings.ini");
    files.changed({path("settings.ini")});

    std::string edited = written;
    edited.replace(edited.find("Caption="), 8, "Caption=Edited");
    put("settings.ini", edited);
    files.changed({path("settings.ini")});
    ASSERT_EQ(first.window.settings().caption, "Edited");
    put("settings.ini", written);
    files.changed({path("settings.ini")});

    EXPECT_EQ(first.window.settings().caption, "");
    program->unloadAll();
    EXPECT_EQ(get("settings.ini").find("Edited"), std::string::npos);
}

TEST_F(WatchedFilesTest, AFileThatCannotBeAppliedIsNamedOnceUntilItChanges) {
    put("settings.ini", "[Layout]\ntxtClkWidth=100\n");
    startWatched();
    const std::vector<std::string> bad{"[Layout]\ntxtClkWidth=0\n",
                                       "[Layout]\ntxtClkWidth=0\n[x]\n"};
    put("settings.ini", bad[0]);
    files.changed({path("settings.ini")});
    put("settings.ini", bad[1]);
    files.changed({path("settings.ini")});
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(clockAt(0).window.settings().width, 100);

    // Asked for, a reload says it again; once the file applies, a new fault is news.
    program->reload();
    EXPECT_EQ(fake.messages.size(), 2u);
    put("settings.ini", "[Layout]\ntxtClkWidth=110\n");
    files.changed({path("settings.ini")});
    put("settings.ini", bad[0]);
    files.changed({path("settings.ini")});
    EXPECT_EQ(fake.messages.size(), 3u);
    EXPECT_EQ(clockAt(0).window.settings().width, 110);
}

// Another user's program may put a pipe where a watched file was: looking at what changed must
// not wait for a writer that never comes, which would freeze every clock.
TEST_F(WatchedFilesTest, AWatchedFileReplacedByAPipeIsNotWaitedFor) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("a.ini", "[Layout]\ntxtClkXPos=300\n");
    startWatched();
    fs::remove(dir.path() / "a.ini");
    ASSERT_EQ(::mkfifo(path("a.ini").c_str(), 0600), 0);

    std::future<void> looked =
        std::async(std::launch::async, [&] { files.changed({path("a.ini")}); });
    // Generous: the look takes microseconds; only a wait for a writer takes longer.
    const bool finished = looked.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // A writer that comes and goes at once ends the wait, so the test can end.
        const int writer = ::open(path("a.ini").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
    }
    looked.wait();
    EXPECT_TRUE(finished) << "the look at the changed file waited for a writer";
    EXPECT_EQ(fake.windowRect(clockAt(1).window).left, 300);
}

} // namespace
} // namespace horvane
