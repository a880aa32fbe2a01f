#include "clock/ClockWindow.h"

// What start-up reads: the bootstrap file's paths whole, and the settings file once up to the
// largest size taken, with nothing of a large file lost when the settings are saved into it; a
// file past the caps, or one the kernel makes up, is neither read whole nor written.

#include "clock/ClockFixture.h"
#include "files/WholeFile.h"
#include "settings/SettingsFile.h"
#include "support/TestFiles.h"
#include "timesync/TimeServerDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace horvane {
namespace {

namespace fs = std::filesystem;

class StartupReadTest : public ClockFixture {
protected:
    void SetUp() override {
        ClockFixture::SetUp();
        WholeFile::observeReads([this](const std::string& path) { ++reads[path]; });
    }
    void TearDown() override { WholeFile::observeReads({}); }

    static void put(const fs::path& path, const std::string& bytes) { writeTestFile(path, bytes); }
    static std::string get(const fs::path& path) { return readTestFile(path); }

    std::map<std::string, int> reads;
};

TEST_F(StartupReadTest, LargeSettingsFileIsReadOnceAndKeptWhole) {
    // Keys at both ends of a file of blank lines as large as any taken: the dialog takes the
    // first, the time server dialog the last.
    const std::string head = "[Layout]\ntxtClkWidth=123\n";
    const std::string tail = "[NTPSetup]\ntxtNTPPort=37\n; the end\n";
    const std::string blanks(WholeFile::maxSize - head.size() - tail.size(), '\n');
    const fs::path settings = dir.path() / "settings.ini";
    put(settings, head + blanks + tail);

    start();

    EXPECT_EQ(reads, (std::map<std::string, int>{{settings.string(), 1}}));
    EXPECT_EQ(clock->settings().width, 123);
    EXPECT_EQ(program->timeServerSetup().txtNTPPort.text(), "37");

    reads.clear();
    setup().cmdSave.onClick();
    EXPECT_EQ(reads, (std::map<std::string, int>{{settings.string(), 1}}));
    const std::string saved = get(settings);
    EXPECT_TRUE(saved.starts_with(head));
    EXPECT_NE(saved.find("\n" + blanks + tail), std::string::npos);
    EXPECT_NE(saved.find("\n[Popups]\n"), std::string::npos);
}

struct UnusableCase {
    const char* name;
    std::string folder; // the first clock's, ending in its separator
    std::string file;
};

TEST_F(StartupReadTest, ASettingsFileThatIsNoneIsNeitherReadWholeNorWritten) {
    // Each once held the clock for seconds and gigabytes at start-up, and again at every save.
    const fs::path keyLines = dir.path() / "keys.ini";
    {
        std::ofstream out(keyLines, std::ios::binary);
        out << "[Layout]\n";
        for (int n = 0; out.tellp() < (20 << 20); ++n) {
            out << "k" << n << "=1\n";
        }
    }
    const fs::path sparse = dir.path() / "sparse.ini";
    put(sparse, "[Layout]\ntxtClkWidth=123\n");
    fs::resize_file(sparse, std::uintmax_t{2} << 30);
    const std::vector<UnusableCase> cases = {
        {"20 MB of short key lines", dir.slashed(), "keys.ini"},
        {"a 2 GB sparse file", dir.slashed(), "sparse.ini"},
        {"a file the kernel makes up", "/proc/self/", "pagemap"},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        put(dir.path() / "horvane.ini",
            "[Horvane]\niniPath=" + c.folder + "\niniFile=" + c.file + "\n");
        const std::string path = c.folder + c.file;
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;
        fake.messages.clear();
        const auto started = std::chrono::steady_clock::now();

        start();
        EXPECT_EQ(numberText(settings().width), "75") << "the defaults";
        setup().cmdSave.onClick();
        program->unloadAll();

        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        ::getrusage(RUSAGE_SELF, &usage);
        EXPECT_LT(usage.ru_maxrss - peakBefore, 64L << 10) << "kilobytes more at the peak";
        ASSERT_EQ(fake.messages.size(), 1u) << "the Save the user asked for says it failed";
        EXPECT_NE(fake.messages[0].text.find(path), std::string::npos);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_blocks, before.st_blocks);
    }
}

TEST_F(StartupReadTest, BootstrapPathsAreReadWhole) {
    // Folders longer than the 127 bytes other values keep, with sibling folders that share
    // those bytes, and a bootstrap file that starts with a byte order mark.
    const std::string shared(150, 'd');
    const fs::path mine = dir.path() / (shared + "-mine");
    const fs::path sibling = dir.path() / (shared + "-other");
    fs::create_directory(mine);
    fs::create_directory(sibling);
    const std::string name = std::string(140, 'n') + ".ini";
    put(mine / name, "[Layout]\ntxtClkWidth=111\n");
    put(sibling / name, "[Layout]\ntxtClkWidth=222\n");
    put(dir.path() / "horvane.ini",
        "\xEF\xBB\xBF[Horvane]\niniPath=" + mine.string() + "/\niniFile=" + name + "\n");

    start();

    EXPECT_EQ(program->clocks().front()->place.iniPath, mine.string() + "/");
    EXPECT_EQ(program->clocks().front()->place.iniFile, name);
    EXPECT_EQ(numberText(settings().width), "111");
}

} // namespace
} // namespace horvane
