#include "clock/frmHorvane.h"

// What start-up reads: the bootstrap file's paths whole, and the settings file once however
// large it is, with nothing of a large file lost when the settings are saved into it.

#include "clock/ClockFixture.h"
#include "platform/WholeFile.h"
#include "settings/SettingsFile.h"
#include "timesync/frmNTPSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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

    static void put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string get(const fs::path& path) {
        std::string bytes(fs::file_size(path), '\0');
        std::ifstream(path, std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    std::map<std::string, int> reads;
};

TEST_F(StartupReadTest, LargeSettingsFileIsReadOnceAndKeptWhole) {
    // Keys at both ends of 20 MB of blank lines: the dialog takes the first, the time server
    // dialog the last.
    const std::string blanks(20 << 20, '\n');
    const std::string head = "[Layout]\ntxtClkWidth=123\n";
    const std::string tail = "[NTPSetup]\ntxtNTPPort=37\n; the end\n";
    const fs::path settings = dir.path() / "settings.ini";
    put(settings, head + blanks + tail);

    start();

    EXPECT_EQ(reads, (std::map<std::string, int>{{settings.string(), 1}}));
    EXPECT_EQ(setup().txtClkWidth.text(), "123");
    EXPECT_EQ(program->timeServerSetup().txtNTPPort.text(), "37");

    reads.clear();
    setup().settingsFile.save();
    EXPECT_EQ(reads, (std::map<std::string, int>{{settings.string(), 1}}));
    const std::string saved = get(settings);
    EXPECT_TRUE(saved.starts_with(head));
    EXPECT_NE(saved.find("\n" + blanks + tail), std::string::npos);
    EXPECT_NE(saved.find("\n[Popups]\n"), std::string::npos);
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
    EXPECT_EQ(setup().txtClkWidth.text(), "111");
}

} // namespace
} // namespace horvane
