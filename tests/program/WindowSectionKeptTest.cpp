// The window's settings go with a clock wherever the program writes its settings for it: New Clock
// copies the ones in force into the new clock's file, and Save on Exit writes them as Save does.
// How each key reads and writes is the settings file tests'.

#include "clock/ClockFixture.h"

#include <string>

namespace horvane {
namespace {

class WindowSectionKeptTest : public ClockFixture {
protected:
    // The [Window] section of the file, from its line to the next section's or the end.
    std::string windowSection(const std::string& name) const {
        const std::string text = get(name);
        const std::size_t at = text.find("[Window]\n");
        if (at == std::string::npos) {
            return "(no section)";
        }
        const std::size_t next = text.find("\n[", at);
        return text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    }
};

// What the file says, then what the clock changed while it ran; the copy is of the clock, not
// of its file.
const struct WindowCase {
    const char* name;
    const char* file;
    void (*running)(ClockSettings&);
    // The section as a new file holds it.
    const char* section;
    // As the file holds it once saved over, where that differs: the keys it had keep their
    // lines, the others follow.
    const char* savedOver = nullptr;
} windowCases[] = {
    {"a file from before the section", "", [](ClockSettings&) {},
     "[Window]\nSeeThrough=0\nShadow=0\nOpacity=100\nClickThrough=0\nCaption=\n"},
    {"every one set in the file",
     "[Window]\nSeeThrough=1\nShadow=1\nOpacity=40\nClickThrough=1\nCaption=S\xC3\xA3o Paulo\n",
     [](ClockSettings&) {},
     "[Window]\nSeeThrough=1\nShadow=1\nOpacity=40\nClickThrough=1\nCaption=S\xC3\xA3o Paulo\n"},
    {"changed while running", "[Window]\nSeeThrough=1\nOpacity=40\nCaption=Tokyo\n",
     [](ClockSettings& s) {
         s.seeThrough = false;
         s.opacity = 75;
         s.clickThrough = true;
         s.caption = "Rio; =2";
     },
     "[Window]\nSeeThrough=0\nShadow=0\nOpacity=75\nClickThrough=1\nCaption=Rio; =2\n",
     "[Window]\nSeeThrough=0\nOpacity=75\nCaption=Rio; =2\nShadow=0\nClickThrough=1\n"},
};

TEST_F(WindowSectionKeptTest, NewClockCopiesTheWindowSettingsInForceIntoTheNewFile) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.name);
        // The clock added for the case before is not listed, and its file goes.
        std::filesystem::remove(dir.path() / "horvane.ini");
        std::filesystem::remove(dir.path() / "settings-2.ini");
        put("settings.ini", std::string("[Layout]\ntxtClkXPos=100\n") + c.file);
        start();
        change(c.running);

        choose(clockAt(0), clockAt(0).menu.mnuNewClock);

        ASSERT_EQ(program->clocks().size(), 2u);
        EXPECT_EQ(windowSection("settings-2.ini"), c.section);
        const ClockSettings& source = clockAt(0).window.settings();
        const ClockSettings& added = clockAt(1).window.settings();
        EXPECT_EQ(added.seeThrough, source.seeThrough);
        EXPECT_EQ(added.shadow, source.shadow);
        EXPECT_EQ(added.opacity, source.opacity);
        EXPECT_EQ(added.clickThrough, source.clickThrough);
        EXPECT_EQ(added.caption, source.caption);
        EXPECT_EQ(fake.looks.at(&clockAt(1).window), fake.looks.at(&clockAt(0).window));
    }
}

TEST_F(WindowSectionKeptTest, SaveOnExitWritesTheWindowSettingsInForceAsSaveDoes) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("[Popups]\nmnuSaveOnExit=True\n") + c.file;
        put("settings.ini", file);
        start();
        change(c.running);
        // Save, into a copy of the same file.
        put("saved.ini", file);
        Clock& first = clockAt(0);
        ASSERT_TRUE(first.setup.settingsFile.saveTo(first.window.settings(),
                                                    (dir.path() / "saved.ini").string()));

        choose(first, first.menu.mnuExit);

        EXPECT_EQ(windowSection("settings.ini"), c.savedOver ? c.savedOver : c.section);
        EXPECT_EQ(get("settings.ini"), get("saved.ini"));
    }
}

} // namespace
} // namespace horvane
