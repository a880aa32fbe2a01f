/*
 * Tests for ClockMenu's marks and enabled states. showMarks takes a ClockSettings and a login
 * flag. The checked items of menu() are read back as a space-joined list of names, in menu order.
 * One ClockMenu serves every case of a test, so each showMarks call must set or clear every mark,
 * not just add the new ones.
 */
#include "clock/ClockMenu.h"

// The popup menu's marks show the settings they stand for, as the file and the commands leave
// them: both marks of a pair, or neither, show as they are.

#include <gtest/gtest.h>

#include <string>

namespace horvane {
namespace {

// An empty string means no item is checked. A leading space is never added, so the expected
// strings compare exactly.
std::string marksOf(const ClockMenu& menu) {
    std::string marks;
    for (const MenuItem* item : menu.menu()) {
        if (item->checked()) {
            marks += (marks.empty() ? "" : " ") + item->name();
        }
    }
    return marks;
}

TEST(ClockMenuTest, MarksShowTheSettingsInForceAndTheLoginEntry) {
    ClockSettings normal;
    normal.stackingMarks = StackingMarks::of(Stacking::Normal);
    ClockSettings pairs;
    pairs.hourMarks = {true, true};
    pairs.dateMarks = {false, false};
    pairs.stackingMarks = {true, true};
    pairs.saveOnExit = true;
    const struct {
        const char* what;
        ClockSettings settings;
        bool startsAtLogin;
        const char* marks;
    } cases[] = {
        {"defaults", ClockSettings{}, false, "mnuAlwaysOnTop mnu24Hour mnuAltDate"},
        {"an ordinary window", normal, true, "mnu24Hour mnuAltDate mnuStartAtLogin"},
        {"both marks or neither, as a file may hold them", pairs, false,
         "mnuAlwaysOnBottom mnuAlwaysOnTop mnu12Hour mnu24Hour mnuSaveOnExit"},
    };
    // Cases run in sequence on the same menu. mnuStartAtLogin, checked by the second case, must be
    // gone again in the third case's string.
    ClockMenu menu;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);

        menu.showMarks(c.settings, c.startsAtLogin);

        EXPECT_EQ(marksOf(menu), c.marks);
    }
}

TEST(ClockMenuTest, InternetTimeGreysTheFormatItemsOnly) {
    ClockMenu menu;
    ClockSettings internet;
    internet.internetTime = true;
    // Alternating true and false checks that greying the format items is undone and redone on the
    // same menu.
    for (const bool on : {true, false, true, false}) {
        SCOPED_TRACE(on);
        internet.internetTime = on;

        menu.showMarks(internet, false);

        EXPECT_EQ(menu.mnuiTime.checked(), on);
        for (const MenuItem* item : menu.menu()) {
            const std::string& name = item->name();
            const bool format = name == "mnu12Hour" || name == "mnu24Hour" ||
                                name == "mnuAltDate" || name == "mnuUSDate";
            EXPECT_EQ(item->enabled(), !(format && on)) << name;
        }
    }
}

} // namespace
} // namespace horvane
