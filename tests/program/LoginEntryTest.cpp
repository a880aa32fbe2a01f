// Start at Login: the autostart entry that starts a folder's program at every login, written so
// that desktops read it back as the same program and folder, and recognised for its folder only.

#include "program/LoginEntry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace horvane {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary home with configHome inside it, not yet created, and a fixed
// program path that needs no quoting.
class LoginEntryTest : public testing::Test {
protected:
    TempFolder home;
    std::string configHome = (home.path() / "config").string();
    std::string program = "/usr/bin/horvane";

    // Creates the named folder, with any missing parents, under the temporary home and returns its
    // path, so every entry names a folder that exists.
    std::string folder(const std::string& name) {
        const fs::path path = home.path() / name;
        fs::create_directories(path);
        return path.string();
    }
    // Reads the written entry whole, in binary, so line ends and non-ASCII bytes come back exactly
    // as written.
    std::string readEntry(const LoginEntry& entry) const {
        std::ifstream in(entry.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes an entry by hand at the same path LoginEntry uses, as a user copying a file into
    // autostart would.
    void putEntry(const std::string& text) const {
        fs::create_directories(configHome + "/autostart");
        std::ofstream(configHome + "/autostart/io.github.horvane.horvane.desktop") << text;
    }
    // Returns the value of the first Exec key that starts a line after the first. For
    // "...\nExec=horvane --config-home\n", at is the index just past "Exec=", and the text up to
    // the next line break is "horvane --config-home".
    static std::string execOf(const std::string& text) {
        const std::size_t at = text.find("\nExec=") + 6;
        return text.substr(at, text.find('\n', at) - at);
    }
};

TEST_F(LoginEntryTest, WritesAnEntryForItsFolderAndRemovesItAgain) {
    const LoginEntry entry(configHome, program, folder("clocks"));
    EXPECT_FALSE(entry.startsThisFolder());
    ASSERT_TRUE(entry.write());
    EXPECT_EQ(entry.path(), configHome + "/autostart/io.github.horvane.horvane.desktop");
    EXPECT_TRUE(entry.startsThisFolder());
    ASSERT_TRUE(entry.remove());
    EXPECT_FALSE(fs::exists(entry.path()));
    EXPECT_FALSE(entry.startsThisFolder());
    // Removing an entry that is not there still counts as success.
    EXPECT_TRUE(entry.remove()); // gone already is gone
}

// Whatever the folder and program are called, a desktop reads the entry's Exec back as the same
// program and folder, and desktop-file-validate accepts it.
TEST_F(LoginEntryTest, AnyFolderNameComesBackFromTheExecLine) {
    // Names holding characters that a desktop entry quotes, escapes or expands, plus non-ASCII
    // text.
    const char* names[] = {"plain",    "with space", "quote\"d", "dollar$HOME", "back\\slash",
                           "per%cent", "semi;colon", "tick`s",   "ünïcödé"};
    for (const char* name : names) {
        const std::string clocks = folder(name);
        // The program also sits in a folder carrying the odd name, so the Exec line's first
        // argument is quoted and read back too.
        const std::string oddProgram = folder(std::string("bin ") + name) + "/horvane";
        const LoginEntry entry(configHome, oddProgram, clocks);
        ASSERT_TRUE(entry.write()) << name;
        const std::string text = readEntry(entry);
        EXPECT_EQ(LoginEntry::execArguments(execOf(text)),
                  (std::vector<std::string>{oddProgram, "--dir", clocks}))
            << text;
        EXPECT_TRUE(entry.startsThisFolder()) << name;
        // The validator runs only where it is installed; elsewhere this check is skipped without
        // failing.
        if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
            const std::string command = "desktop-file-validate '" + entry.path() + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << text;
        }
    }
}

// A folder at configHome/horvane is written as --config-home rather than --dir with a path.
TEST_F(LoginEntryTest, TheAccountFolderIsStartedWithConfigHome) {
    const LoginEntry entry(configHome, program, folder("config/horvane"));
    ASSERT_TRUE(entry.write());
    EXPECT_EQ(execOf(readEntry(entry)), "/usr/bin/horvane --config-home");
    EXPECT_TRUE(entry.startsThisFolder());
    // The entry the package offers for copying counts too.
    putEntry("[Desktop Entry]\nType=Application\nName=Horvane\nExec=horvane --config-home\n");
    EXPECT_TRUE(entry.startsThisFolder());
}

TEST_F(LoginEntryTest, AnEntryForAnotherFolderIsNotThisFoldersAndIsReplaced) {
    const LoginEntry other(configHome, program, folder("other"));
    const LoginEntry mine(configHome, program, folder("mine"));
    ASSERT_TRUE(other.write());
    EXPECT_FALSE(mine.startsThisFolder());
    ASSERT_TRUE(mine.write());
    EXPECT_TRUE(mine.startsThisFolder());
    EXPECT_FALSE(other.startsThisFolder());
}

// Hidden=true turns the entry off even though its Exec line names this folder.
TEST_F(LoginEntryTest, AHiddenEntryCountsAsRemoved) {
    const LoginEntry entry(configHome, program, folder("config/horvane"));
    putEntry("[Desktop Entry]\nType=Application\nName=Horvane\nExec=horvane --config-home\n"
             "Hidden=true\n");
    EXPECT_FALSE(entry.startsThisFolder());
}

// Each name holds a character that a desktop entry line cannot carry. namesFit refuses it before
// anything is written, so no entry file appears.
TEST_F(LoginEntryTest, AFolderWhoseNameCannotGoIntoAnEntryIsNotWritten) {
    for (const char* name : {"line\nbreak", "latin1-\xe9t\xe9", "tab\there", "escape\x1b[31m",
                             "delete\x7f", "bell\x07", "return\r", "c1-\xc2\x85-next-line"}) {
        const LoginEntry entry(configHome, program, folder(name));
        EXPECT_FALSE(entry.namesFit()) << name;
        EXPECT_FALSE(entry.write()) << name;
        EXPECT_FALSE(fs::exists(entry.path())) << name;
    }
}

} // namespace
} // namespace horvane
