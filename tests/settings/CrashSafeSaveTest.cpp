#include "settings/SettingsFile.h"

// The settings file as other processes see it: a writer killed at any moment, and two processes
// writing the file at once, must always leave a whole settings file in which every key holds one
// of the values written. Keys written one at a time may leave the two sets mixed across keys, which
// is fine; a broken, cut-off or missing file, or a key with any other value, is not.

#include "ini/ProfileFile.h"
#include "ini/ProfileSnapshot.h"
#include "support/FakePlatform.h"
#include "support/OtherSettings.h"
#include "support/SavedSettings.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace horvane {
namespace {

namespace fs = std::filesystem;

// One clock's settings, whose Save writes a complete set of values.
struct Dialog {
    FakePlatform fake;
    SettingsPlace place;
    ClockSettings settings;
    SettingsFile file{place};
    void save() { file.save(settings); }
};

std::string get(const std::string& path) {
    return readTestFile(path);
}

// A killed process loses nothing the kernel already holds, so whether the data reached the disk
// (fsync) does not matter to what these tests see. On a tmpfs fsync costs nothing, which lets
// hundreds of saves run in seconds rather than minutes, so the settings folder is made in /dev/shm
// where there is one.
fs::path scratchBase() {
    const fs::path shared = "/dev/shm";
    std::error_code error;
    return fs::is_directory(shared, error) && ::access(shared.c_str(), W_OK) == 0
               ? shared
               : fs::temp_directory_path();
}

// The name a write gives its temporary file: "." + file name + "." + eight letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& file) {
    const std::string prefix = "." + file + ".";
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

// Forks a child that the kernel kills when the test process ends, however it ends, so that no
// writer can outlive a test run that is stopped or times out.
pid_t forkChild() {
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(3);
        }
    }
    return pid;
}

// A forked child; one the test leaves behind by failing early is killed and reaped.
struct Child {
    pid_t pid = -1;

    // The child's wait status, or -1 while it runs (with WNOHANG).
    int reap(int options = 0) {
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, options) != pid) {
            return -1;
        }
        pid = -1;
        return status;
    }

    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        if (::pipe(fds) != 0) {
            fds[0] = fds[1] = -1;
        }
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end) {
        if (fds[end] >= 0) {
            ::close(fds[end]);
            fds[end] = -1;
        }
    }
};

// Helpers for the children, which never return into the test framework but end with _exit.

void note(int fd) {
    const char byte = 'n';
    if (::write(fd, &byte, 1) != 1) {
        ::_exit(2);
    }
}

void waitForEnd(int fd) {
    char byte = 0;
    while (::read(fd, &byte, 1) != 0 && errno == EINTR) {
    }
}

// The two ways the settings reach the file: Save, and single keys one at a time as the exit
// writes "Save on Exit". Single keys replace the file far more often, which brings out faults in
// the replacement itself.
struct Writing {
    const char* how;
    bool keyByKey;
};
const Writing writings[] = {{"whole saves", false}, {"key by key", true}};

class CrashSafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (Dialog* d : {&a, &b}) {
            d->place.iniPath = dir;
            d->place.iniFile = fileName;
        }
        b.settings = everySettingChanged("/pictures/sky.bmp");

        b.save();
        texts[1] = get(path());
        const std::optional<std::vector<SavedSetting>> entriesB = parseSavedSettings(texts[1]);
        fs::remove(path());
        a.save();
        texts[0] = get(path());
        const std::optional<std::vector<SavedSetting>> entriesA = parseSavedSettings(texts[0]);
        ASSERT_TRUE(entriesA && entriesB);
        layout = settingNames();
        ASSERT_EQ(namesOf(*entriesA), layout);
        ASSERT_EQ(namesOf(*entriesB), layout);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // A key with one value in both sets could not tell which set a file holds.
            ASSERT_NE((*entriesA)[i].value, (*entriesB)[i].value)
                << layout[i].key << " keeps its default: give it another value in "
                << "everySettingChanged";
            valuesA.push_back((*entriesA)[i].value);
            valuesB.push_back((*entriesB)[i].value);
        }
    }

    std::string path() const { return dir + fileName; }

    // Writes set A (0) or set B (1).
    void writeSet(int set, bool keyByKey) {
        if (!keyByKey) {
            (set == 0 ? a : b).save();
            return;
        }
        const std::vector<std::string>& values = set == 0 ? valuesA : valuesB;
        for (std::size_t k = 0; k < layout.size(); ++k) {
            writeProfileStrings({{layout[k].section, layout[k].key, values[k]}}, path());
        }
    }

    // A child's work: notes on fd when it starts and after each set, writing the sets in turns
    // from the first one until it has written sets of them, or for ever when sets < 0.
    [[noreturn]] void writeInTurnsNoting(int first, bool keyByKey, int fd, int sets) {
        note(fd);
        for (int done = 0; sets < 0 || done < sets; ++done) {
            writeSet((first + done) % 2, keyByKey);
            note(fd);
        }
        ::_exit(0);
    }

    // Checks that text holds every setting, in the sections and order Save gives them, and
    // collects their values.
    ::testing::AssertionResult parsesAsSettings(const std::string& text,
                                                std::vector<std::string>& values) const {
        const std::optional<std::vector<SavedSetting>> entries = parseSavedSettings(text);
        if (!entries) {
            return ::testing::AssertionFailure() << "broken file:\n" << text;
        }
        if (entries->size() != layout.size()) {
            return ::testing::AssertionFailure() << entries->size() << " keys:\n" << text;
        }
        values.clear();
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const SavedSetting& e = (*entries)[i];
            if (e.section != layout[i].section || e.key != layout[i].key) {
                return ::testing::AssertionFailure()
                       << "[" << e.section << "] " << e.key << " where [" << layout[i].section
                       << "] " << layout[i].key << " belongs:\n"
                       << text;
            }
            values.push_back(e.value);
        }
        return ::testing::AssertionSuccess();
    }

    // Checks that every value is the one of set A or of set B, and counts those of B.
    ::testing::AssertionResult eachFromAOrB(const std::vector<std::string>& values,
                                            int* countB = nullptr) const {
        int fromB = 0;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (values.at(i) == valuesB[i]) {
                ++fromB;
            } else if (values[i] != valuesA[i]) {
                return ::testing::AssertionFailure()
                       << layout[i].key << "=" << values[i] << " is neither " << valuesA[i]
                       << " nor " << valuesB[i];
            }
        }
        if (countB != nullptr) {
            *countB = fromB;
        }
        return ::testing::AssertionSuccess();
    }

    // Every setting as the program reads it back.
    std::vector<std::string> valuesReadByProgram() const {
        std::vector<std::string> values;
        for (const SettingName& e : layout) {
            values.push_back(ProfileSnapshot::read(path()).value(e.section, e.key, "(missing)"));
        }
        return values;
    }

    // Counts the temporary files beside the settings file; any other file there fails.
    ::testing::AssertionResult countTemporaries(std::size_t& count) const {
        count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name == fileName) {
                continue;
            }
            if (!isTemporaryOf(name, fileName)) {
                return ::testing::AssertionFailure() << "stray file " << name;
            }
            ++count;
        }
        return ::testing::AssertionSuccess();
    }

    const std::string fileName = "settings.ini";
    TempFolder folder{scratchBase()};
    const std::string dir = folder.slashed();
    Dialog a;
    Dialog b;
    std::string texts[2];            // the file as Save writes set A, set B
    std::vector<SettingName> layout; // sections and keys, in file order
    std::vector<std::string> valuesA;
    std::vector<std::string> valuesB;
};

// Each way of writing is killed 150 times. Each time the file starts out holding one set, A or B
// in turns, and a child writes the other set, then both in turns, so every key must always hold
// A's or B's value. The kill comes at a random moment of the child's first set, now and then of
// its second.
TEST_F(CrashSafeSaveTest, WritingKilledAtAnyMomentLeavesEachKeyOldOrNew) {
    constexpr int killsEach = 150;
    std::mt19937 random(20240611);
    for (const Writing& w : writings) {
        SCOPED_TRACE(w.how);
        a.save();

        // How long a new process takes for its first set, which is slow while it copies the
        // pages it writes to.
        long long firstSet = 0;
        {
            Pipe notes;
            ASSERT_GE(notes.fds[0], 0);
            Child child;
            child.pid = forkChild();
            ASSERT_GE(child.pid, 0);
            if (child.pid == 0) {
                writeInTurnsNoting(1, w.keyByKey, notes.fds[1], 1);
            }
            notes.closeEnd(1);
            std::chrono::steady_clock::time_point times[2];
            for (auto& time : times) {
                char byte = 0;
                ASSERT_EQ(::read(notes.fds[0], &byte, 1), 1);
                time = std::chrono::steady_clock::now();
            }
            EXPECT_EQ(child.reap(), 0);
            firstSet =
                std::chrono::duration_cast<std::chrono::microseconds>(times[1] - times[0]).count();
        }
        std::uniform_int_distribution<long long> delay(0, firstSet);

        int withA = 0;
        int withB = 0;
        std::size_t leftovers = 0;
        ASSERT_TRUE(countTemporaries(leftovers));
        for (int round = 1; round <= killsEach; ++round) {
            SCOPED_TRACE("kill " + std::to_string(round));
            const int old = round % 2;
            writeTestFile(path(), texts[old]);
            Pipe notes;
            ASSERT_GE(notes.fds[0], 0);
            Child child;
            child.pid = forkChild();
            ASSERT_GE(child.pid, 0);
            if (child.pid == 0) {
                writeInTurnsNoting(1 - old, w.keyByKey, notes.fds[1], -1);
            }
            notes.closeEnd(1);
            char byte = 0;
            ASSERT_EQ(::read(notes.fds[0], &byte, 1), 1);
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
            const int status = child.reap();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writing process ended by itself, status " << status;

            ASSERT_TRUE(fs::is_regular_file(path()));
            std::vector<std::string> values;
            ASSERT_TRUE(parsesAsSettings(get(path()), values));
            int countB = 0;
            ASSERT_TRUE(eachFromAOrB(values, &countB));
            if (round % 10 ==
                0) { // the program's own reading, on a sample as it costs a read per key
                EXPECT_EQ(valuesReadByProgram(), values);
            }
            withA += countB < static_cast<int>(layout.size()) ? 1 : 0;
            withB += countB > 0 ? 1 : 0;

            // A kill between creating and renaming the temporary file leaves it behind, at
            // most one per kill.
            std::size_t temporaries = 0;
            ASSERT_TRUE(countTemporaries(temporaries));
            ASSERT_LE(temporaries, leftovers + 1);
            leftovers = temporaries;
        }
        // Otherwise the kills all found the same set and proved little.
        EXPECT_GT(withA, 0);
        EXPECT_GT(withB, 0);
        // The next save is not misled by the files the kills left behind.
        a.save();
        EXPECT_EQ(get(path()), texts[0]);
        const std::string name = w.keyByKey ? "keyByKey" : "wholeSaves";
        RecordProperty(name + "FilesWithA", withA);
        RecordProperty(name + "FilesWithB", withB);
        RecordProperty(name + "TemporariesSoFar", static_cast<int>(leftovers));
    }
}

// Lost updates are fine here: when both write a key, the one that writes last wins.
TEST_F(CrashSafeSaveTest, TwoProcessesWritingAtOnceNeverBreakTheFile) {
    for (const Writing& w : writings) {
        SCOPED_TRACE(w.how);
        a.save();
        const int sets = w.keyByKey ? 40 : 100;
        Pipe go;
        ASSERT_GE(go.fds[0], 0);
        Child children[2];
        for (int set = 0; set < 2; ++set) {
            children[set].pid = forkChild();
            ASSERT_GE(children[set].pid, 0);
            if (children[set].pid == 0) {
                ::close(go.fds[1]);
                waitForEnd(go.fds[0]);
                for (int i = 0; i < sets; ++i) {
                    writeSet(set, w.keyByKey);
                }
                ::_exit(0);
            }
        }
        go.closeEnd(1); // both children start now

        int statuses[2] = {-1, -1};
        std::vector<std::string> values;
        int reads = 0;
        bool running = true;
        while (running) {
            SCOPED_TRACE("read " + std::to_string(++reads));
            ASSERT_TRUE(parsesAsSettings(get(path()), values));
            ASSERT_TRUE(eachFromAOrB(values));
            ASSERT_TRUE(eachFromAOrB(valuesReadByProgram()));
            running = false;
            for (int set = 0; set < 2; ++set) {
                if (statuses[set] == -1) {
                    statuses[set] = children[set].reap(WNOHANG);
                    running = running || statuses[set] == -1;
                }
            }
        }
        for (const int status : statuses) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ASSERT_TRUE(parsesAsSettings(get(path()), values));
        EXPECT_TRUE(eachFromAOrB(values));
        EXPECT_EQ(valuesReadByProgram(), values);
        // Writes that ran to the end leave no temporary file.
        std::size_t temporaries = 0;
        EXPECT_TRUE(countTemporaries(temporaries));
        EXPECT_EQ(temporaries, 0u);
        RecordProperty(w.keyByKey ? "keyByKeyReads" : "wholeSavesReads", reads);
    }
}

} // namespace
} // namespace horvane
