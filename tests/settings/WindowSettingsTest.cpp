#include "settings/SettingsFile.h"

// The window's settings in the settings file: a file written before they existed, and the text
// they are saved as. The conversion of each stored text is in SettingsFileTest's table.

#include "ini/ProfileSnapshot.h"
#include "support/FakePlatform.h"
#include "support/OtherSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace horvane {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        place.iniPath = folder.slashed();
        place.iniFile = "settings.ini";
    }

    std::string path() const { return folder.slashed() + "settings.ini"; }

    void put(const std::string& text) const {
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << text;
    }

    std::string get() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder folder;
    FakePlatform fake;
    SettingsPlace place;
    SettingsFile file{place};
};

// A file without the section was written before these settings, for a clock shown without them:
// it reads as their defaults whatever the clock had, while the keys it lacks elsewhere keep the
// values in force as they always have.
TEST_F(WindowSettingsTest, AFileWithoutTheSectionReadsAsTheDefaults) {
    const ClockSettings changed = everySettingChanged("/sky.bmp");
    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"no section", "[Layout]\ntxtClkWidth=80\n"},
        {"an empty section", "[Layout]\ntxtClkWidth=80\n[Window]\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        put(f.text);

        const ClockSettings read = file.reset(changed);

        const ClockSettings defaults;
        EXPECT_EQ(read.seeThrough, defaults.seeThrough);
        EXPECT_EQ(read.shadow, defaults.shadow);
        EXPECT_EQ(read.opacity, 100);
        EXPECT_EQ(read.clickThrough, defaults.clickThrough);
        EXPECT_EQ(read.caption, "");
        EXPECT_EQ(read.width, 80);
        EXPECT_EQ(read.font, changed.font);
    }
}

TEST_F(WindowSettingsTest, SaveWritesTheSectionLastAndReadsItBack) {
    ClockSettings settings;
    settings.seeThrough = true;
    settings.opacity = 50;
    settings.clickThrough = true;
    settings.caption = "S\xC3\xA3o Paulo";

    ASSERT_TRUE(file.save(settings));

    const std::string text = get();
    const std::string section = "[Window]\nSeeThrough=1\nShadow=0\nOpacity=50\nClickThrough=1\n"
                                "Caption=S\xC3\xA3o Paulo\n";
    ASSERT_GE(text.size(), section.size());
    EXPECT_EQ(text.substr(text.size() - section.size()), section);
    EXPECT_EQ(file.reset(ClockSettings{}), settings);
    EXPECT_TRUE(holdsSettings(ProfileSnapshot::read(path())));
}

// A file holding only the window's settings is a settings file: Save writes into it.
TEST_F(WindowSettingsTest, AFileOfTheSectionAloneIsASettingsFile) {
    put("[Window]\nOpacity=70\n");

    EXPECT_EQ(file.reset(ClockSettings{}).opacity, 70);
    EXPECT_TRUE(file.save(ClockSettings{}));
    EXPECT_NE(get().find("[Layout]\n"), std::string::npos);
}

} // namespace
} // namespace horvane
