// The time zone dialog as a user meets it: opened at the clock's zone, narrowed by typing,
// ended by OK, a double click, Cancel or its close box.

#include "support/FakePlatform.h"
#include "zone/frmTimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace horvane {
namespace {

using Names = std::vector<std::string>;

const Names database{"America/New_York", "America/Port_of_Spain", "Asia/Tokyo", "Europe/London",
                     "Pacific/Port_Moresby"};

class TimeZoneDialogTest : public ::testing::Test {
protected:
    TimeZoneDialogTest() { fake.zoneList = database; }

    // Opens the dialog over the clock; `user` acts in it while it is shown.
    std::optional<std::string> choose(const std::string& current,
                                      std::function<void(frmTimeZone&)> user,
                                      Stacking stacking = Stacking::Normal) {
        fake.whileModal = [&](Form& shown) {
            ASSERT_EQ(&shown, &dialog);
            user(dialog);
        };
        return dialog.choose(current, clock, stacking);
    }

    static void type(frmTimeZone& d, const std::string& text) {
        d.txtSearch.setText(text);
        d.txtSearch.onChange();
    }
    static void pick(frmTimeZone& d, const std::string& item) {
        const Names& items = d.lstZones.items();
        const auto found = std::find(items.begin(), items.end(), item);
        ASSERT_NE(found, items.end()) << item << " is not listed";
        d.lstZones.setSelectedIndex(static_cast<int>(found - items.begin()));
        d.lstZones.onSelectionChange();
    }
    static std::string selected(const frmTimeZone& d) {
        const int row = d.lstZones.selectedIndex();
        return row == ListBox::noSelection ? "(none)" : d.lstZones.items()[row];
    }

    FakePlatform fake;
    Form clock{"frmHorvane"};
    frmTimeZone dialog{fake};
};

TEST_F(TimeZoneDialogTest, OpensAtTheClocksZoneAndOkKeepsIt) {
    const struct {
        const char* current;
        Names firstItems;
        const char* selected;
    } cases[] = {
        {"", {"System time zone", "America/New_York"}, "System time zone"},
        {"Europe/London", {"System time zone", "America/New_York"}, "Europe/London"},
        // A name the database lacks is the clock's setting all the same.
        {"Mars/Olympus_Mons",
         {"System time zone", "Mars/Olympus_Mons", "America/New_York"},
         "Mars/Olympus_Mons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        Names items;
        std::string shownSelected;
        bool okEnabled = false;

        const auto chosen = choose(c.current, [&](frmTimeZone& d) {
            items = d.lstZones.items();
            shownSelected = selected(d);
            okEnabled = d.cmdOK.enabled();
            d.cmdOK.onClick();
        });

        EXPECT_EQ(dialog.title(), "Time Zone");
        ASSERT_EQ(items.size(), database.size() + c.firstItems.size() - 1);
        EXPECT_TRUE(std::equal(c.firstItems.begin(), c.firstItems.end(), items.begin()));
        EXPECT_EQ(shownSelected, c.selected);
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(chosen, c.current);
    }
}

TEST_F(TimeZoneDialogTest, TypingNarrowsTheListAndMovesTheSelectionToWhatItFinds) {
    const struct {
        const char* current;
        const char* typed;
        Names items;
        const char* selected;
    } cases[] = {
        {"Europe/London", "LONDON", {"System time zone", "Europe/London"}, "Europe/London"},
        {"Europe/London",
         "port of",
         {"System time zone", "America/Port_of_Spain"},
         "America/Port_of_Spain"},
        {"Europe/London",
         "port",
         {"System time zone", "America/Port_of_Spain", "Pacific/Port_Moresby"},
         "America/Port_of_Spain"},
        {"Pacific/Port_Moresby",
         "port",
         {"System time zone", "America/Port_of_Spain", "Pacific/Port_Moresby"},
         "Pacific/Port_Moresby"},
        // The system's row stays listed, but a search for a place leaves it.
        {"", "tok", {"System time zone", "Asia/Tokyo"}, "Asia/Tokyo"},
        {"Asia/Tokyo", "system", {"System time zone"}, "System time zone"},
        {"Europe/London", "zzz", {"System time zone"}, "(none)"},
        {"", "zzz", {"System time zone"}, "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " then typing " + c.typed);
        Names items;
        std::string shownSelected;
        bool okEnabled = false;

        choose(c.current, [&](frmTimeZone& d) {
            type(d, c.typed);
            items = d.lstZones.items();
            shownSelected = selected(d);
            okEnabled = d.cmdOK.enabled();
            d.cmdCancel.onClick();
        });

        EXPECT_EQ(items, c.items);
        EXPECT_EQ(shownSelected, c.selected);
        EXPECT_EQ(okEnabled, shownSelected != "(none)");
    }
}

TEST_F(TimeZoneDialogTest, ASearchThatFindsNothingForgetsNoSelection) {
    std::string afterwards;
    choose("Europe/London", [&](frmTimeZone& d) {
        type(d, "zzz");
        d.cmdOK.onClick(); // greyed: nothing to take
        type(d, "");
        afterwards = selected(d);
        d.cmdCancel.onClick();
    });
    EXPECT_EQ(afterwards, "Europe/London");
}

TEST_F(TimeZoneDialogTest, OkOrADoubleClickTakesTheSelectionAndCancelOrCloseChangesNothing) {
    const struct {
        const char* what;
        std::function<void(frmTimeZone&)> user;
        std::optional<std::string> chosen;
    } cases[] = {
        {"OK on another zone",
         [](frmTimeZone& d) {
             pick(d, "Asia/Tokyo");
             d.cmdOK.onClick();
         },
         "Asia/Tokyo"},
        {"OK on the system's zone",
         [](frmTimeZone& d) {
             pick(d, "System time zone");
             d.cmdOK.onClick();
         },
         ""},
        {"double click",
         [](frmTimeZone& d) {
             pick(d, "Pacific/Port_Moresby");
             d.lstZones.onActivate();
         },
         "Pacific/Port_Moresby"},
        {"Enter after typing",
         [](frmTimeZone& d) {
             type(d, "new york");
             d.cmdOK.onClick();
         },
         "America/New_York"},
        {"Cancel",
         [](frmTimeZone& d) {
             pick(d, "Asia/Tokyo");
             d.cmdCancel.onClick();
         },
         std::nullopt},
        {"close box",
         [](frmTimeZone& d) {
             pick(d, "Asia/Tokyo");
             d.closeBoxClicked();
         },
         std::nullopt},
        {"OK greyed, then Cancel",
         [this](frmTimeZone& d) {
             type(d, "zzz");
             d.cmdOK.onClick();
             EXPECT_TRUE(fake.shown[&d]) << "the dialog closed on OK with nothing selected";
             d.cmdCancel.onClick();
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(choose("Europe/London", c.user), c.chosen);
    }
}

TEST_F(TimeZoneDialogTest, ShownModallyOverTheClockAtItsStackingAndFreshEachTime) {
    const struct {
        Stacking stacking;
        std::vector<std::string> calls;
    } cases[] = {
        {Stacking::OnTop,
         {"create frmTimeZone", "stack top frmTimeZone", "modal frmTimeZone owner frmHorvane",
          "hide frmTimeZone", "modal end frmTimeZone", "destroy frmTimeZone"}},
        {Stacking::Normal,
         {"create frmTimeZone", "modal frmTimeZone owner frmHorvane", "hide frmTimeZone",
          "modal end frmTimeZone", "destroy frmTimeZone"}},
        {Stacking::OnBottom,
         {"create frmTimeZone", "stack bottom frmTimeZone", "modal frmTimeZone owner frmHorvane",
          "hide frmTimeZone", "modal end frmTimeZone", "destroy frmTimeZone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stacking));
        fake.calls.clear();
        std::string searchAtStart = "?";
        choose(
            "Asia/Tokyo",
            [&](frmTimeZone& d) {
                searchAtStart = d.txtSearch.text();
                type(d, "london"); // left behind for the next showing
                d.cmdCancel.onClick();
            },
            c.stacking);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(searchAtStart, "");
    }
}

} // namespace
} // namespace horvane
