// Several clocks in one program: the bootstrap file's list starts them, "New Clock" adds one
// beside the clock whose menu was used, "Close Clock" ends an added one, and Exit ends them all,
// each clock saving into its own file.

#include "base/CivilCalendar.h"
#include "clock/ClockFixture.h"
#include "ini/ProfileSnapshot.h"
#include "support/TestFiles.h"
#include "timesync/TimeServerDialog.h"
#include "zone/ZoneDialog.h"

#include <algorithm>
#include <chrono>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace horvane {
namespace {

namespace fs = std::filesystem;

class ClocksTest : public ClockFixture {
protected:
    // Gives a clock another width by typing it in its setup dialog and closing it.
    void setWidth(Clock& clock, double width) {
        apply(clock, [width](SetupDialog& s) { s.txtClkWidth.setText(numberText(width)); });
    }
    std::string bootstrapValue(const std::string& section, const std::string& key) const {
        return ProfileSnapshot::read((dir.path() / "horvane.ini").string())
            .wholeValue(section, key, "(missing)");
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (int n = 1; n <= 9; ++n) {
            const std::string value = bootstrapValue("Clocks", "Clock" + std::to_string(n));
            if (value != "(missing)" && !value.empty()) {
                names.push_back(value);
            }
        }
        return names;
    }
    std::vector<std::string> listedAll() const {
        std::vector<std::string> names;
        for (int n = 1; n <= BootstrapFile::maxClockKey; ++n) {
            const std::string value = bootstrapValue("Clocks", "Clock" + std::to_string(n));
            if (value != "(missing)") {
                names.push_back(value);
            }
        }
        return names;
    }
    // What a write of a file changes: its inode (a replacement), else its size, blocks or time.
    struct Kept {
        off_t size;
        ino_t inode;
        blkcnt_t blocks;
        std::int64_t modified;
        bool operator==(const Kept&) const = default;
    };
    Kept kept(const std::string& name) const {
        struct stat info {};
        EXPECT_EQ(::stat((dir.path() / name).c_str(), &info), 0) << name;
        return {info.st_size, info.st_ino, info.st_blocks,
                info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
    }
};

TEST_F(ClocksTest, TheListStartsEachClockFromItsOwnFile) {
    fs::create_directory(dir.path() / "far");
    put("horvane.ini", "[Clocks]\nClock1=office.ini\nClock2=" + dir.slashed() + "far/family.ini\n");
    put("settings.ini", "[Layout]\ntxtClkXPos=10\n");
    put("office.ini", "[Layout]\ntxtClkXPos=300\n");
    put("far/family.ini", "[Layout]\ntxtClkXPos=500\n");

    start();

    ASSERT_EQ(runningFiles(),
              (std::vector<std::string>{"settings.ini", "office.ini", "family.ini"}));
    EXPECT_EQ(fake.windowRect(clockAt(1).window).left, 300);
    EXPECT_EQ(fake.windowRect(clockAt(2).window).left, 500);
    EXPECT_EQ(clockAt(2).setup.title(), "Horvane v1.00 - Setup and Options - (family.ini)");
    EXPECT_FALSE(clockAt(0).menu.mnuCloseClock.enabled());
    EXPECT_TRUE(clockAt(1).menu.mnuCloseClock.enabled());
}

TEST_F(ClocksTest, ListEntriesThatNameNoNewFileAreLeftOut) {
    const struct {
        const char* what;
        std::string list;
        std::vector<std::string> running;
    } cases[] = {
        {"a missing file starts with the defaults",
         "Clock1=gone.ini\n",
         {"settings.ini", "gone.ini"}},
        {"a second naming of a file",
         "Clock1=a.ini\nClock2=./a.ini\nClock3=b.ini\n",
         {"settings.ini", "a.ini", "b.ini"}},
        {"the first clock's own file",
         "Clock1=settings.ini\nClock2=" + dir.slashed() + "settings.ini\n",
         {"settings.ini"}},
        {"empty values and a folder",
         "Clock1=\nClock2=  \nClock3=sub/\nClock4=a.ini\n",
         {"settings.ini", "a.ini"}},
        {"gaps keep the order", "Clock7=b.ini\nClock2=a.ini\n", {"settings.ini", "a.ini", "b.ini"}},
        // A line break ends the value: the rest is a line of its own, no key.
        {"a path with a line break",
         "Clock1=a\r\n.ini\nClock2=b.ini\n",
         {"settings.ini", "a", "b.ini"}},
    };
    for (const auto& c : cases) {
        put("horvane.ini", "[Clocks]\n" + c.list);
        start();
        EXPECT_EQ(runningFiles(), c.running) << c.what;
        EXPECT_TRUE(fake.messages.empty()) << c.what;
    }
}

TEST_F(ClocksTest, AHardLinkToARunningClocksFileStartsNoSecondClock) {
    // Another name for the same file, whatever the spelling: two clocks on one file would each
    // save over the other's settings.
    put("settings.ini", "[Layout]\ntxtClkXPos=10\n");
    put("a.ini", "[Layout]\ntxtClkXPos=300\n");
    fs::create_directory(dir.path() / "other");
    fs::create_hard_link(dir.path() / "settings.ini", dir.path() / "other/first.ini");
    fs::create_hard_link(dir.path() / "a.ini", dir.path() / "again.ini");
    put("horvane.ini", "[Clocks]\nClock1=other/first.ini\nClock2=a.ini\nClock3=again.ini\n");

    start();

    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "a.ini"}));
    EXPECT_TRUE(BootstrapFile::sameFile(dir.slashed() + "again.ini", dir.slashed() + "a.ini"));
    EXPECT_FALSE(BootstrapFile::sameFile(dir.slashed() + "a.ini", dir.slashed() + "new.ini"));
    EXPECT_TRUE(BootstrapFile::sameFile(dir.slashed() + "new.ini", dir.slashed() + "./new.ini"));
}

TEST_F(ClocksTest, ListedFilesThatHoldNoSettingsAreNeitherStartedNorWrittenAndStayListed) {
    put("notes.txt", "Buy milk.\n");
    put("other.ini", "[Other]\nx=1\n");
    put("big.ini", "[Layout]\ntxtClkXPos=300\n");
    fs::resize_file(dir.path() / "big.ini", std::uintmax_t{2} << 30);
    put("empty.ini", "");
    put("timeserver.ini", "[NTPSetup]\ntxtNTPPort=37\n");
    const std::string list =
        "[Clocks]\nClock1=notes.txt\nClock2=other.ini\nClock3=/proc/self/status\n"
        "Clock4=big.ini\nClock5=empty.ini\nClock6=gone.ini\nClock7=timeserver.ini\n";
    put("horvane.ini", list);
    const std::vector<std::string> leftAlone{"notes.txt", "other.ini", "big.ini"};
    std::vector<Kept> before;
    for (const std::string& name : leftAlone) {
        before.push_back(kept(name));
    }

    start();

    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "empty.ini", "gone.ini",
                                                        "timeserver.ini"}));
    ASSERT_EQ(fake.messages.size(), 1u) << "one message for them all";
    for (const std::string& name : {dir.slashed() + "notes.txt", dir.slashed() + "other.ini",
                                    std::string("/proc/self/status"), dir.slashed() + "big.ini",
                                    dir.slashed() + "horvane.ini"}) {
        EXPECT_NE(fake.messages[0].text.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(fake.messages[0].text.find("empty.ini"), std::string::npos);

    // A change of the list keeps them, and the end writes none of them.
    choose(clockAt(0), clockAt(0).menu.mnuNewClock);
    program->unloadAll();
    EXPECT_EQ(get("horvane.ini"), list + "Clock8=settings-2.ini\n");
    for (std::size_t i = 0; i < leftAlone.size(); ++i) {
        EXPECT_TRUE(kept(leftAlone[i]) == before[i]) << leftAlone[i];
    }
    EXPECT_NE(get("empty.ini").find("[Popups]"), std::string::npos) << "an empty file is new";
}

TEST_F(ClocksTest, TheFirstClocksFileIsNeverWrittenWhenItHoldsSomethingElse) {
    put("horvane.ini", "[Horvane]\niniFile=notes.txt\n");
    put("notes.txt", "Buy milk.\n");
    const Kept before = kept("notes.txt");
    start();

    clockAt(0).setup.cmdSave.onClick();
    program->timeServerSetup().cmdClose.onClick();
    program->unloadAll();

    EXPECT_TRUE(kept("notes.txt") == before);
    ASSERT_EQ(fake.messages.size(), 1u) << "the Save the user asked for says it failed";
    EXPECT_NE(fake.messages[0].text.find("notes.txt"), std::string::npos);
}

TEST_F(ClocksTest, ABootstrapFileAnotherUserPutInASharedFolderIsNotUsed) {
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || other == nullptr) {
        GTEST_SKIP() << "needs root to give the bootstrap file another owner";
    }
    // As /tmp: everybody may add files. Root's own file there is what the other user aims at.
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, static_cast<fs::perms>(01777));
    put("shared/mine.ini", "[Layout]\ntxtClkXPos=300\n");
    const std::string planted = "[Horvane]\niniFile=mine.ini\n[Clocks]\nClock1=mine.ini\n";
    put("shared/horvane.ini", planted);
    ASSERT_EQ(::chown((shared / "horvane.ini").c_str(), other->pw_uid, other->pw_gid), 0);
    fake.currentDir = shared.string();

    start();

    ASSERT_EQ(runningFiles(), std::vector<std::string>{"settings.ini"});
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].text.find((shared / "horvane.ini").string()), std::string::npos);
    choose(clockAt(0), clockAt(0).menu.mnuNewClock);
    program->unloadAll();
    EXPECT_EQ(get("shared/horvane.ini"), planted);
    EXPECT_EQ(get("shared/mine.ini"), "[Layout]\ntxtClkXPos=300\n");
}

TEST_F(ClocksTest, TwoProgramsOnOneFolderKeepEachOthersClocks) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    start();
    FakePlatform otherFake;
    otherFake.currentDir = fake.currentDir;
    Application other(otherFake);
    other.load();
    const auto otherClock = [&](std::size_t index) -> Clock& { return *other.clocks().at(index); };

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);
    choose(otherFake, otherClock(0), otherClock(0).menu.mnuNewClock);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a.ini", "settings-2.ini", "settings-3.ini"}));

    // Each closes what it has: the one closes its new clock, the other the listed one.
    choose(clockAt(2), clockAt(2).menu.mnuCloseClock);
    choose(otherFake, otherClock(1), otherClock(1).menu.mnuCloseClock);
    EXPECT_EQ(listed(), (std::vector<std::string>{"settings-3.ini"}));

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);
    other.unloadAll();
    program->unloadAll();
    EXPECT_EQ(listed(), (std::vector<std::string>{"settings-3.ini", "settings-4.ini"}));
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(otherFake.messages.empty());
}

TEST_F(ClocksTest, ProgramsWritingTheListAtOnceTakeTurns) {
    // Each child adds its clocks one by one, as fast as it can, while the other does the same.
    // Both have read the list before either writes: a program owns the clocks listed when it
    // starts, so one that started after the other's first write would rightly take that clock
    // off again as its own.
    constexpr int each = 12;
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* name : {"x", "y"}) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            BootstrapFile bootstrap(dir.slashed());
            const ProfileSnapshot file = bootstrap.read();
            bootstrap.addedClocks(file, bootstrap.firstClock(file));
            char byte = 0;
            if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 0) {
                ::_exit(2);
            }
            std::vector<SettingsPlace> places;
            bool all = true;
            for (int n = 1; n <= each; ++n) {
                places.emplace_back();
                places.back().setPath(dir.slashed() + name + std::to_string(n) + ".ini");
                all = bootstrap.recordAddedClocks(places) && all;
                // A program writes the list once per command, never back to back: without a
                // pause this writer would take the lock again before the other's next look.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ::_exit(all ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(ready[1]);
    ::close(go[0]);
    // Both have read the list; closing the pipe lets them go at once.
    char byte = 0;
    for (int n = 0; n < 2; ++n) {
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    }
    ::close(go[1]);
    ::close(ready[0]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> names = listedAll();
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (const char* name : {"x", "y"}) {
        for (int n = 1; n <= each; ++n) {
            expected.push_back(name + std::to_string(n) + ".ini");
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(ClocksTest, AHugeListStartsOnlyTheCappedNumberOfClocksAndKeepsTheRestListed) {
    std::string list = "[Clocks]\n";
    for (int n = 1; n <= 200; ++n) {
        list += "Clock" + std::to_string(n) + "=c" + std::to_string(n) + ".ini\n";
    }
    put("horvane.ini", list);

    start();

    EXPECT_EQ(program->clocks().size(), 1 + BootstrapFile::maxAddedClocks);

    choose(clockAt(1), clockAt(1).menu.mnuCloseClock);
    const std::vector<std::string> after = listedAll();
    ASSERT_EQ(after.size(), 199u);
    EXPECT_EQ(after.front(), "c2.ini");
    EXPECT_EQ(after.back(), "c200.ini");
}

TEST_F(ClocksTest, NewClockCopiesThisClocksSettingsBesideItsFileAndListsIt) {
    put("settings.ini", "[Layout]\ntxtClkXPos=100\ntxtClkYPos=50\n[Zone]\nTimeZone=Asia/Tokyo\n");
    put("settings-2.ini", "[Layout]\ntxtClkWidth=1\n"); // someone else's: never overwritten
    start();

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);

    ASSERT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "settings-3.ini"}));
    EXPECT_EQ(listed(), std::vector<std::string>{"settings-3.ini"});
    EXPECT_EQ(get("settings-2.ini"), "[Layout]\ntxtClkWidth=1\n");
    const Rect first = fake.windowRect(clockAt(0).window);
    const Rect added = fake.windowRect(clockAt(1).window);
    EXPECT_EQ(added.left, first.left + 20);
    EXPECT_EQ(added.top, first.top + 20);
    EXPECT_EQ(clockAt(1).window.settings().timeZone, "Asia/Tokyo");
    const ProfileSnapshot written = ProfileSnapshot::read((dir.path() / "settings-3.ini").string());
    EXPECT_EQ(written.value("Zone", "TimeZone", ""), "Asia/Tokyo");
    EXPECT_EQ(written.value("Layout", "txtClkXPos", ""), "120");
    EXPECT_TRUE(fake.messages.empty());

    // From the added clock's own menu, the next one goes beside it.
    choose(clockAt(1), clockAt(1).menu.mnuNewClock);
    EXPECT_EQ(listed(), (std::vector<std::string>{"settings-3.ini", "settings-4.ini"}));
    EXPECT_EQ(fake.windowRect(clockAt(2).window).left, added.left + 20);
}

TEST_F(ClocksTest, ANewClockAtTheScreensEdgeIsPulledInside) {
    put("settings.ini", "[Layout]\ntxtClkXPos=1000\ntxtClkYPos=760\n");
    start();
    const Rect first = fake.windowRect(clockAt(0).window);

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);

    const Rect added = fake.windowRect(clockAt(1).window);
    EXPECT_EQ(first.left + first.width, 1024);
    // Pulled inside, it would cover the clock it came from: it goes up and left instead.
    EXPECT_EQ(added.left, first.left - 20);
    EXPECT_EQ(added.top, first.top - 20);
    const ProfileSnapshot written = ProfileSnapshot::read((dir.path() / "settings-2.ini").string());
    EXPECT_EQ(written.value("Layout", "txtClkXPos", ""), std::to_string(int(first.left) - 20));
}

TEST_F(ClocksTest, EachNewClockFromOneClockStandsWhereNoClockStands) {
    const struct {
        const char* what;
        const char* settings;
        std::vector<double> steps; // of each new clock from the first, in steps of 20 pixels
    } cases[] = {
        {"down and right, one step past the last", "txtClkXPos=100\ntxtClkYPos=50", {1, 2, 3}},
        {"up and left from the screen's corner", "txtClkXPos=1000\ntxtClkYPos=760", {-1, -2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("settings.ini", std::string("[Layout]\n") + c.settings + "\n");
        start();
        const Rect first = fake.windowRect(clockAt(0).window);

        for (std::size_t n = 1; n <= c.steps.size(); ++n) {
            choose(clockAt(0), clockAt(0).menu.mnuNewClock);
            const Rect added = fake.windowRect(clockAt(n).window);
            EXPECT_EQ(added.left, first.left + 20 * c.steps[n - 1]) << "clock " << n;
            EXPECT_EQ(added.top, first.top + 20 * c.steps[n - 1]) << "clock " << n;
        }
        program.reset();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
    }
}

TEST_F(ClocksTest, CloseClockSavesItsOwnFileDropsItFromTheListAndKeepsTheFile) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\nClock2=b.ini\n");
    put("a.ini", "[Popups]\nmnuSaveOnExit=True\n");
    put("b.ini", "[Popups]\nmnuSaveOnExit=False\n");
    start();
    setWidth(clockAt(1), 99);

    Clock& closing = clockAt(1);
    choose(closing, closing.menu.mnuCloseClock);

    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "b.ini"}));
    EXPECT_EQ(get("horvane.ini"), "[Clocks]\nClock1=b.ini\n");
    EXPECT_NE(get("a.ini").find("txtClkWidth=99"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "settings.ini")) << "only the closed clock saves";
    EXPECT_TRUE(fs::exists(dir.path() / "a.ini"));

    // Events still on their way to the closed clock do nothing.
    EXPECT_EQ(get("a.ini").find("txtClkWidth=99"), get("a.ini").rfind("txtClkWidth=99"));
    program->closeClock(closing.window);
    program->newClock(closing.window);
    program->chooseTimeZone(closing.window);
    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "b.ini"}));

    // The first clock cannot be closed, whatever asks.
    program->closeClock(clockAt(0).window);
    EXPECT_EQ(program->clocks().size(), 2u);
    program->tick(); // the closed clock's windows go once its menu's event is over

    // The list as written reads back as the clocks now running.
    start();
    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "b.ini"}));
}

// The window manager's close (Alt+F4) on an added clock is its menu's Close Clock, not the
// program's end; on the first clock it stays the program's end.
TEST_F(ClocksTest, TheWindowManagersCloseEndsOnlyTheClockItCloses) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\nClock2=b.ini\n");
    put("a.ini", "[Popups]\nmnuSaveOnExit=True\n");
    start();
    setWidth(clockAt(1), 99);

    clockAt(1).window.closeRequested();
    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini", "b.ini"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"b.ini"}));
    EXPECT_NE(get("a.ini").find("txtClkWidth=99"), std::string::npos);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "quit"), 0);

    clockAt(0).window.closeRequested();
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "quit"), 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"b.ini"})) << "the end keeps every clock listed";
}

TEST_F(ClocksTest, ExitEndsEveryClockEachWithItsOwnSaveOnExit) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\nClock2=b.ini\n");
    put("a.ini", "[Popups]\nmnuSaveOnExit=True\n");
    put("b.ini", "[Popups]\nmnuSaveOnExit=False\n");
    start();
    for (const auto& clock : program->clocks()) {
        setWidth(*clock, 77);
    }

    choose(clockAt(2), clockAt(2).menu.mnuExit);

    EXPECT_EQ(get("settings.ini"), "[Popups]\nmnuSaveOnExit=False\n");
    EXPECT_NE(get("a.ini").find("txtClkWidth=77"), std::string::npos);
    EXPECT_EQ(get("b.ini"), "[Popups]\nmnuSaveOnExit=False\n");
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "quit"), 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a.ini", "b.ini"}));
}

TEST_F(ClocksTest, ANewClockThatCannotBeListedIsNotKept) {
    // A folder where the bootstrap file should be: it reads as no file and cannot be written,
    // even by root.
    fs::create_directory(dir.path() / "horvane.ini");
    start();

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);

    EXPECT_EQ(program->clocks().size(), 1u);
    EXPECT_FALSE(fs::exists(dir.path() / "settings-2.ini"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].text.find("horvane.ini"), std::string::npos);
}

// The message about a clock that could not be kept is open while the clock's timer ticks on; the
// clock it names is ended only by a tick after the message has closed.
TEST_F(ClocksTest, AClosedClockEndsOnlyOnceNoMessageBoxIsOpen) {
    fs::create_directory(dir.path() / "horvane.ini");
    start();
    const auto destroyed = [this] {
        return std::count_if(fake.calls.begin(), fake.calls.end(),
                             [](const std::string& call) { return call.rfind("destroy", 0) == 0; });
    };
    std::ptrdiff_t destroyedInMessage = -1;
    fake.whileMessage = [&](const ShownMessage&) {
        fake.timerTick();
        fake.timerTick();
        destroyedInMessage = destroyed();
    };

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);

    EXPECT_EQ(destroyedInMessage, 0);
    fake.whileMessage = nullptr;
    fake.timerTick();
    EXPECT_GT(destroyed(), 0);
}

TEST_F(ClocksTest, ACloseThatCannotBeListedSaysSo) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    start();
    // Read-only by its bits, which binds root too.
    fs::permissions(dir.path() / "horvane.ini", fs::perms::owner_read);

    choose(clockAt(1), clockAt(1).menu.mnuCloseClock);

    EXPECT_EQ(program->clocks().size(), 1u);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Error...");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(fake.messages[0].text.find(dir.slashed() + "horvane.ini"), std::string::npos);
    EXPECT_NE(fake.messages[0].text.find("next start"), std::string::npos);
}

// A profile line ends at a line break, so a path holding one cannot be written into the
// bootstrap file: it would come back as another file at the next start.
TEST_F(ClocksTest, AFolderWithALineBreakIsNeverWrittenIntoTheBootstrapFile) {
    const std::string folder = dir.slashed() + "line\nbreak/";
    fs::create_directory(folder);
    put("line\nbreak/mine.ini", "[Layout]\ntxtClkWidth=222\n");
    start();
    fake.fileAnswers.push_back(folder + "mine.ini");

    clockAt(0).setup.cmdLoad.onClick();
    EXPECT_EQ(clockAt(0).setup.txtClkWidth.text(), "222");
    EXPECT_EQ(bootstrapValue("Horvane", "iniPath"), "(missing)");

    choose(clockAt(0), clockAt(0).menu.mnuNewClock);
    EXPECT_EQ(program->clocks().size(), 1u);
    EXPECT_EQ(listed(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(folder + "settings-2.ini"));
    ASSERT_EQ(fake.messages.size(), 1u);
}

TEST_F(ClocksTest, LoadOnAnAddedClockMovesItsListEntry) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("other.ini", "[Layout]\ntxtClkWidth=222\n");
    start();
    fake.fileAnswers.push_back(dir.slashed() + "other.ini");

    clockAt(1).setup.cmdLoad.onClick();

    EXPECT_EQ(listed(), std::vector<std::string>{"other.ini"});
    EXPECT_EQ(bootstrapValue("Horvane", "iniFile"), "(missing)");
    EXPECT_EQ(clockAt(1).setup.txtClkWidth.text(), "222");
}

// A clock window's title names the clock: the first by the program's name, each added one by its
// settings file as well. It changes when the clock's file does, and only then.
TEST_F(ClocksTest, EachClockWindowIsTitledByTheProgramAndAnAddedOneByItsFile) {
    put("horvane.ini", "[Clocks]\nClock1=office.ini\n");
    put("other.ini", "[Layout]\ntxtClkWidth=222\n");
    put("mine.ini", "[Layout]\ntxtClkWidth=111\n");
    const auto titles = [this] {
        std::vector<std::string> all;
        for (const auto& clock : program->clocks()) {
            all.push_back(clock->window.title());
        }
        return all;
    };
    start();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Horvane", "Horvane - office.ini"}));

    choose(clockAt(1), clockAt(1).menu.mnuNewClock);
    fake.fileAnswers.push_back(dir.slashed() + "other.ini");
    clockAt(1).setup.cmdLoad.onClick();
    fake.fileAnswers.push_back(dir.slashed() + "mine.ini");
    clockAt(0).setup.cmdLoad.onClick();
    fake.timerTick();

    EXPECT_EQ(titles(), (std::vector<std::string>{"Horvane", "Horvane - other.ini",
                                                  "Horvane - settings-2.ini"}));
}

// New Clock, then Time Zone on the new clock: the dialog proposes the zone's place as its caption,
// and OK sets both on that clock only, at once and for Save.
TEST_F(ClocksTest, TimeZoneFromANewClocksMenuSetsItsZoneAndCaptionOnlyAndSaveKeepsThem) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("a.ini", "[Settings]\nchkDateDisplay=0\nchkTimeDisplay=1\n");
    fake.utc = secondsSince1970({2026, 12, 13}, {10, 0, 0});
    start();
    choose(clockAt(1), clockAt(1).menu.mnuNewClock);
    ASSERT_EQ(runningFiles(),
              (std::vector<std::string>{"settings.ini", "a.ini", "settings-2.ini"}));
    Clock& added = clockAt(2);
    const std::string firstBefore = clockAt(0).window.lblClock.caption();
    const std::string sourceBefore = clockAt(1).window.lblClock.caption();
    std::string proposed;
    fake.whileModal = [&proposed](Form& dialog) {
        auto& zones = dynamic_cast<ZoneDialog&>(dialog);
        zones.txtSearch.setText("tokyo");
        zones.txtSearch.onChange();
        proposed = zones.txtCaption.text();
        zones.cmdOK.onClick();
    };

    choose(added, added.menu.mnuTimeZone);
    fake.whileModal = nullptr;

    EXPECT_EQ(proposed, "Tokyo");
    EXPECT_EQ(added.window.settings().timeZone, "Asia/Tokyo");
    EXPECT_EQ(added.window.settings().caption, "Tokyo");
    EXPECT_EQ(added.window.lblClock.caption(), "Tokyo 19:00:00");
    EXPECT_EQ(clockAt(1).window.settings().timeZone, "");
    EXPECT_EQ(clockAt(1).window.lblClock.caption(), sourceBefore);
    EXPECT_EQ(clockAt(0).window.lblClock.caption(), firstBefore);
    added.setup.cmdSave.onClick();
    const ProfileSnapshot saved = ProfileSnapshot::read((dir.path() / "settings-2.ini").string());
    EXPECT_EQ(saved.wholeValue("Zone", "TimeZone", "(missing)"), "Asia/Tokyo");
    EXPECT_EQ(saved.wholeValue("Window", "Caption", "(missing)"), "Tokyo");

    // Cancel changes neither, whatever was picked and typed.
    fake.whileModal = [](Form& dialog) {
        auto& zones = dynamic_cast<ZoneDialog&>(dialog);
        zones.txtSearch.setText("london");
        zones.txtSearch.onChange();
        zones.txtCaption.setText("Home");
        zones.txtCaption.onChange();
        zones.cmdCancel.onClick();
    };
    choose(added, added.menu.mnuTimeZone);
    EXPECT_EQ(added.window.settings().timeZone, "Asia/Tokyo");
    EXPECT_EQ(added.window.settings().caption, "Tokyo");
    EXPECT_EQ(added.window.lblClock.caption(), "Tokyo 19:00:00");
}

// A clock that lets clicks through has no menu to reach; settings asked for from outside open the
// dialog of each such clock, where Click-through is unticked, and only the first clock's when none
// lets clicks through.
TEST_F(ClocksTest, SettingsFromOutsideOpenTheDialogOfEachClockThatLetsClicksThrough) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\nClock2=b.ini\n");
    put("a.ini", "[Window]\nClickThrough=1\n");
    put("b.ini", "[Window]\nClickThrough=1\n");
    start();
    std::vector<Form*> shown;
    fake.whileModal = [&shown](Form& dialog) {
        shown.push_back(&dialog);
        auto& setup = dynamic_cast<SetupDialog&>(dialog);
        setup.chkClickThrough.setValue(CheckState::unchecked);
        setup.cmdClose.onClick();
    };

    program->openSettings();
    EXPECT_EQ(shown, (std::vector<Form*>{&clockAt(1).setup, &clockAt(2).setup}));
    EXPECT_FALSE(clockAt(1).window.settings().clickThrough);
    EXPECT_FALSE(clockAt(2).window.settings().clickThrough);

    shown.clear();
    program->openSettings();
    EXPECT_EQ(shown, (std::vector<Form*>{&clockAt(0).setup}));
    fake.whileModal = nullptr;
}

// Settings asked for again while the dialog is open bring it to the front and keep what the user
// has typed in it so far.
TEST_F(ClocksTest, SettingsFromOutsideWhileTheDialogIsOpenKeepWhatTheUserTyped) {
    start();
    int showings = 0;
    fake.whileModal = [this, &showings](Form& dialog) {
        if (++showings > 1) {
            return; // asked for again: the open dialog only comes to the front
        }
        auto& setup = dynamic_cast<SetupDialog&>(dialog);
        setup.txtCaption.setText("Home");
        program->openSettings();
        EXPECT_EQ(setup.txtCaption.text(), "Home");
        setup.cmdClose.onClick();
    };
    program->openSettings();
    fake.whileModal = nullptr;
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(clockAt(0).window.settings().caption, "Home");
}

// A clock closed from the tray menu of another while its dialog waits its turn is passed over.
TEST_F(ClocksTest, SettingsFromOutsidePassOverAClockClosedMeanwhile) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\n");
    put("settings.ini", "[Window]\nClickThrough=1\n");
    put("a.ini", "[Window]\nClickThrough=1\n");
    start();
    int shownDialogs = 0;
    fake.whileModal = [this, &shownDialogs](Form& dialog) {
        ++shownDialogs;
        dynamic_cast<SetupDialog&>(dialog).cmdClose.onClick();
        if (program->clocks().size() > 1) {
            clockAt(1).commands.mnuCloseClockClick();
        }
    };
    program->openSettings();
    fake.whileModal = nullptr;
    EXPECT_EQ(shownDialogs, 1);
    EXPECT_EQ(runningFiles(), (std::vector<std::string>{"settings.ini"}));
}

// The stacking marks are each clock's own: sending one clock to the bottom, or lifting it, leaves
// the others as they were.
TEST_F(ClocksTest, EachClockSentToTheBottomStaysThereWhateverTheOthersDo) {
    put("horvane.ini", "[Clocks]\nClock1=a.ini\nClock2=b.ini\n");
    start();
    ClockWindow& first = clockAt(0).window;
    ClockWindow& second = clockAt(1).window;
    ClockWindow& third = clockAt(2).window;

    choose(clockAt(0), clockAt(0).menu.mnuAlwaysOnBottom);
    choose(clockAt(1), clockAt(1).menu.mnuAlwaysOnBottom);
    EXPECT_EQ(fake.stacking[&first], Stacking::OnBottom);
    EXPECT_EQ(fake.stacking[&second], Stacking::OnBottom);
    EXPECT_EQ(fake.stacking[&third], Stacking::OnTop);

    choose(clockAt(0), clockAt(0).menu.mnuAlwaysOnTop);
    EXPECT_EQ(fake.stacking[&first], Stacking::OnTop);
    EXPECT_EQ(fake.stacking[&second], Stacking::OnBottom);
    EXPECT_EQ(clockAt(1).window.settings().stackingMarks, StackingMarks::of(Stacking::OnBottom));
}

} // namespace
} // namespace horvane
