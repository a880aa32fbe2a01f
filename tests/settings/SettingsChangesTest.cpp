#include "settings/SettingsChanges.h"

// A reload takes from the file only the settings the file changed: a setting the file did not
// change keeps the value the clock has, whatever the file holds for it.

#include "support/OtherSettings.h"

#include <gtest/gtest.h>

namespace horvane {
namespace {

TEST(SettingsChangesTest, EverySettingTheFileChangedIsTakenAndNoOther) {
    const ClockSettings defaults;
    const ClockSettings other = everySettingChanged("/pictures/sky.bmp");

    // Every setting changed in the file: a setting left out would never be taken up.
    EXPECT_EQ(takeChanges(defaults, defaults, other), other);
    // None changed: the clock keeps every setting it has.
    EXPECT_EQ(takeChanges(other, defaults, defaults), other);

    // One changed: only that one, the font's parts each on their own.
    ClockSettings edited = defaults;
    edited.border = 3;
    edited.font.size = 20;
    ClockSettings expected = other;
    expected.border = 3;
    expected.font.size = 20;
    EXPECT_EQ(takeChanges(other, defaults, edited), expected);
}

} // namespace
} // namespace horvane
