// Start at Login from a clock's menu: the mark shows whether the user's login entry starts this
// folder, looked at each time the menu opens, and choosing the item writes or removes the entry.

#include "clock/ClockFixture.h"
#include "program/LoginEntry.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace horvane {
namespace {

namespace fs = std::filesystem;

class StartAtLoginTest : public ClockFixture {
protected:
    StartAtLoginTest() {
        if (const char* was = std::getenv("XDG_CONFIG_HOME")) {
            m_saved = was;
        }
        ::setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
    }
    ~StartAtLoginTest() override {
        if (m_saved) {
            ::setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    // Opens the first clock's menu and chooses the item, or only opens it.
    void openMenu(MenuItem* chosen = nullptr) {
        fake.chooseMenuItem = [chosen](Form&) { return chosen; };
        clock->mouseDown(MouseButton::Right, 10, 5);
        clock->mouseUp(10, 5);
        clock->click();
        fake.chooseMenuItem = nullptr;
    }
    bool marked() {
        openMenu();
        return menu().mnuStartAtLogin.checked();
    }
    fs::path entryPath() const {
        return configHome.path() / "autostart" / "io.github.horvane.horvane.desktop";
    }

    TempFolder configHome;

private:
    std::optional<std::string> m_saved;
};

TEST_F(StartAtLoginTest, TheItemFollowsCloseClockAndLeavesTheOthersWhereTheyWere) {
    start();
    const std::vector<MenuItem*>& items = menu().menu();
    const auto at = [&](const MenuItem& item) {
        return std::find(items.begin(), items.end(), &item) - items.begin();
    };
    EXPECT_EQ(at(menu().mnuCloseClock), 20);
    EXPECT_EQ(at(menu().mnuStartAtLogin), 21);
    EXPECT_EQ(menu().mnuStartAtLogin.caption(), "Start at &Login");
}

TEST_F(StartAtLoginTest, ChoosingItWritesTheEntryForThisFolderAndChoosingItAgainRemovesIt) {
    start();
    EXPECT_FALSE(marked());
    openMenu(&menu().mnuStartAtLogin);
    ASSERT_TRUE(fs::exists(entryPath()));
    EXPECT_TRUE(
        LoginEntry(configHome.path().string(), "horvane", dir.path().string()).startsThisFolder());
    EXPECT_TRUE(marked());
    openMenu(&menu().mnuStartAtLogin);
    EXPECT_FALSE(fs::exists(entryPath()));
    EXPECT_FALSE(marked());
}

// The entry may change while the program runs (another folder's program, or the user): the mark
// is looked up again whenever the menu opens.
TEST_F(StartAtLoginTest, TheMarkFollowsTheEntryAsItIsWhenTheMenuOpens) {
    start();
    TempFolder other;
    ASSERT_TRUE(LoginEntry(configHome.path().string(), "horvane", dir.path().string()).write());
    EXPECT_TRUE(marked());
    ASSERT_TRUE(LoginEntry(configHome.path().string(), "horvane", other.path().string()).write());
    EXPECT_FALSE(marked());
    // Choosing it now makes this folder the one that starts.
    openMenu(&menu().mnuStartAtLogin);
    EXPECT_TRUE(marked());
}

TEST_F(StartAtLoginTest, AnEntryThatCannotBeWrittenIsToldOf) {
    start();
    fs::create_directories(configHome.path());
    std::ofstream(configHome.path() / "autostart") << "a file where the folder should be";
    fake.messages.clear();
    openMenu(&menu().mnuStartAtLogin);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages.front().text.find("could not be written"), std::string::npos);
    EXPECT_FALSE(marked());
}

// A folder whose name an entry cannot hold is told of as such, and no entry is written.
TEST_F(StartAtLoginTest, AFolderNameAnEntryCannotHoldIsToldOfAsSuch) {
    start();
    for (const char* name : {"tab\there", "escape\x1b", "latin1-\xe9t\xe9"}) {
        SCOPED_TRACE(name);
        const fs::path odd = configHome.path() / name;
        fs::create_directories(odd);
        fake.currentDir = odd.string();
        fake.messages.clear();
        openMenu(&menu().mnuStartAtLogin);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages.front().text.rfind("No login entry can start this folder", 0), 0u)
            << fake.messages.front().text;
        EXPECT_FALSE(fs::exists(entryPath()));
    }
}

} // namespace
} // namespace horvane
