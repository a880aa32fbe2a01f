// The time zone dialog as a user meets it: opened at the clock's zone and caption, narrowed by
// typing, proposing the chosen zone's place as the caption, ended by OK, a double click, Cancel
// or its close box.

#include "settings/ClockSettings.h"
#include "support/FakePlatform.h"
#include "zone/ZoneDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace horvane {

// Lets gtest print a ZoneChoice as {zone, "caption"} in failure messages. gtest finds PrintTo by
// argument-dependent lookup, so it must sit in the type's namespace, not the unnamed one.
void PrintTo(const ZoneChoice& choice, std::ostream* out) {
    *out << '{' << choice.timeZone << ", \"" << choice.caption << "\"}";
}

namespace {

using Names = std::vector<std::string>;

// Sorted names, two of which contain "Port", so one search can find several zones.
const Names database{"America/New_York", "America/Port_of_Spain", "Asia/Tokyo", "Europe/London",
                     "Pacific/Port_Moresby"};

class TimeZoneDialogTest : public ::testing::Test {
protected:
    // The dialog lists its zones from fake.zoneList.
    TimeZoneDialogTest() { fake.zoneList = database; }

    // Opens the dialog over the clock; `user` acts in it while it is shown.
    std::optional<ZoneChoice> answer(const ZoneChoice& current,
                                     std::function<void(ZoneDialog&)> user,
                                     Stacking stacking = Stacking::Normal) {
        // Replaced on each call. It runs the user's actions while choose() has the dialog shown
        // modally. An ASSERT failure inside returns only from this lambda, skipping the user's
        // actions.
        fake.whileModal = [&](Form& shown) {
            ASSERT_EQ(&shown, &dialog);
            user(dialog);
        };
        // Gives nothing when the dialog is cancelled or closed, otherwise the zone and caption
        // taken.
        return dialog.choose(current, clock, stacking);
    }
    // The same for a clock without a caption, answering only the zone.
    std::optional<std::string> choose(const std::string& current,
                                      std::function<void(ZoneDialog&)> user,
                                      Stacking stacking = Stacking::Normal) {
        // An empty caption stands for a clock without one; only the zone is compared.
        const std::optional<ZoneChoice> answered = answer({current, ""}, std::move(user), stacking);
        // An empty zone here is the system's zone, as the OK on the system's row shows.
        return answered ? std::optional(answered->timeZone) : std::nullopt;
    }

    static void type(ZoneDialog& d, const std::string& text) {
        d.txtSearch.setText(text);
        // Raises the change handler after setting the text, so the dialog reacts as to a
        // keystroke.
        d.txtSearch.onChange();
    }
    // Typing in the caption box, as the user does; "" clears it.
    static void caption(ZoneDialog& d, const std::string& text) {
        d.txtCaption.setText(text);
        d.txtCaption.onChange();
    }
    // Selects the row of a zone, listed by its name or, for an offset, by the offset and name.
    static void pick(ZoneDialog& d, const std::string& item) {
        const Names& items = d.lstZones.items();
        const auto found = std::find_if(items.begin(), items.end(), [&](const std::string& row) {
            // An offset row reads like "UTC-5 (Etc/GMT+5)", so it is found by the name in
            // brackets.
            return row == item || row.ends_with(" (" + item + ")");
        });
        // On failure this returns from pick only; the surrounding test goes on.
        ASSERT_NE(found, items.end()) << item << " is not listed";
        d.lstZones.setSelectedIndex(static_cast<int>(found - items.begin()));
        // Raises the selection handler, which moves the caption proposal.
        d.lstZones.onSelectionChange();
    }
    static std::string selected(const ZoneDialog& d) {
        const int row = d.lstZones.selectedIndex();
        // "(none)" keeps the captured text readable when no row is selected.
        return row == ListBox::noSelection ? "(none)" : d.lstZones.items()[row];
    }

    // The dialog holds the fake, so the fake is built first.
    FakePlatform fake;
    Form clock{"frmHorvane"};
    ZoneDialog dialog{fake};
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

        // Captures what the dialog shows at opening, then takes it with OK unchanged.
        const auto chosen = choose(c.current, [&](ZoneDialog& d) {
            items = d.lstZones.items();
            shownSelected = selected(d);
            okEnabled = d.cmdOK.enabled();
            d.cmdOK.onClick();
        });

        EXPECT_EQ(dialog.title(), "Time Zone");
        // The listed rows are the database plus the first items, less the one database name among
        // them. For Mars that is 5 + 3 - 1 = 7: the system row, the unknown name, and the five
        // database names.
        ASSERT_EQ(items.size(), database.size() + c.firstItems.size() - 1);
        EXPECT_TRUE(std::equal(c.firstItems.begin(), c.firstItems.end(), items.begin()));
        EXPECT_EQ(shownSelected, c.selected);
        EXPECT_TRUE(okEnabled);
        // OK without a change gives back the current zone; "" for the system's zone.
        EXPECT_EQ(chosen, c.current);
    }
}

// Searches ignore case and match a blank against "_", as "port of" finds Port_of_Spain. The
// current zone stays selected if it is still listed, otherwise the first match is selected. The
// system row stays listed unless the search finds no zone, and OK is enabled only with a row
// selected.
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

        choose(c.current, [&](ZoneDialog& d) {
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
    choose("Europe/London", [&](ZoneDialog& d) {
        type(d, "zzz");
        d.cmdOK.onClick(); // greyed: nothing to take
        // Clearing the search lists everything again.
        type(d, "");
        afterwards = selected(d);
        d.cmdCancel.onClick();
    });
    // The selection from before the empty search comes back.
    EXPECT_EQ(afterwards, "Europe/London");
}

TEST_F(TimeZoneDialogTest, OkOrADoubleClickTakesTheSelectionAndCancelOrCloseChangesNothing) {
    const struct {
        const char* what;
        std::function<void(ZoneDialog&)> user;
        std::optional<std::string> chosen;
    } cases[] = {
        {"OK on another zone",
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             d.cmdOK.onClick();
         },
         "Asia/Tokyo"},
        {"OK on the system's zone",
         [](ZoneDialog& d) {
             pick(d, "System time zone");
             d.cmdOK.onClick();
         },
         ""},
        {"double click",
         [](ZoneDialog& d) {
             pick(d, "Pacific/Port_Moresby");
             // A double click takes the selected row, like OK.
             d.lstZones.onActivate();
         },
         "Pacific/Port_Moresby"},
        {"Enter after typing",
         [](ZoneDialog& d) {
             // The search selects the only match, so OK takes it without a pick.
             type(d, "new york");
             d.cmdOK.onClick();
         },
         "America/New_York"},
        {"Cancel",
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             d.cmdCancel.onClick();
         },
         std::nullopt},
        {"close box",
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             d.closeBoxClicked();
         },
         std::nullopt},
        {"OK greyed, then Cancel",
         [this](ZoneDialog& d) {
             type(d, "zzz");
             d.cmdOK.onClick();
             // OK with nothing selected leaves the dialog shown.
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

// Each showing creates, shows modally over the clock, hides, ends and destroys the dialog. A stack
// call comes only for OnTop and OnBottom.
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
            [&](ZoneDialog& d) {
                searchAtStart = d.txtSearch.text();
                // A search typed here does not reach the next showing, as searchAtStart shows.
                type(d, "london"); // left behind for the next showing
                d.cmdCancel.onClick();
            },
            c.stacking);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(searchAtStart, "");
    }
}

// Etc zones of an offset are listed and proposed with the sign reversed: Etc/GMT+5 is "UTC-5". A
// search finds them by either name.
TEST_F(TimeZoneDialogTest, ZonesOfAnOffsetAreListedAsTheOffsetAndFoundByEitherName) {
    fake.zoneList = {"America/New_York", "Etc/GMT+5", "Etc/GMT-14", "Etc/UTC"};
    const struct {
        const char* typed;
        Names items;
        ZoneChoice chosen;
    } cases[] = {
        {"gmt+5", {"System time zone", "UTC-5 (Etc/GMT+5)"}, {"Etc/GMT+5", "UTC-5"}},
        {"UTC-5", {"System time zone", "UTC-5 (Etc/GMT+5)"}, {"Etc/GMT+5", "UTC-5"}},
        {"utc+14", {"System time zone", "UTC+14 (Etc/GMT-14)"}, {"Etc/GMT-14", "UTC+14"}},
        {"etc/utc", {"System time zone", "UTC (Etc/UTC)"}, {"Etc/UTC", "UTC"}},
        {"new", {"System time zone", "America/New_York"}, {"America/New_York", "New York"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Names items;

        const auto chosen = answer({"", ""}, [&](ZoneDialog& d) {
            type(d, c.typed);
            items = d.lstZones.items();
            d.cmdOK.onClick();
        });

        EXPECT_EQ(items, c.items);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(TimeZoneDialogTest, ProposesThePlaceTheSelectedZoneNamesAsTheCaption) {
    const struct {
        const char* zone;
        const char* proposed;
    } cases[] = {
        {"Asia/Tokyo", "Tokyo"},
        {"America/Argentina/Buenos_Aires", "Buenos Aires"},
        {"America/Indiana/Indianapolis", "Indianapolis"},
        {"America/Port-au-Prince", "Port-au-Prince"},
        {"US/Eastern", "Eastern"},
        {"Japan", "Japan"},
        // Names of an offset give the offset, with the sign turned the way people write it.
        {"Etc/GMT+5", "UTC-5"},
        {"Etc/GMT-14", "UTC+14"},
        {"Etc/GMT-0", "UTC"},
        {"Etc/UTC", "UTC"},
        {"Etc/Universal", "UTC"},
        {"UTC", "UTC"},
        {"GMT", "UTC"},
        {"Zulu", "UTC"},
    };
    // The case names, sorted, become the whole zone list, so every case's zone can be picked.
    Names names;
    for (const auto& c : cases) {
        names.emplace_back(c.zone);
    }
    std::sort(names.begin(), names.end());
    fake.zoneList = names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        std::string shown;

        const auto chosen = answer({"", ""}, [&](ZoneDialog& d) {
            pick(d, c.zone);
            shown = d.txtCaption.text();
            d.cmdOK.onClick();
        });

        // The place is the last path part with "_" turned into blanks, as
        // America/Argentina/Buenos_Aires gives "Buenos Aires". The UTC names and GMT-0 give "UTC".
        EXPECT_EQ(shown, c.proposed);
        EXPECT_EQ(chosen, (ZoneChoice{c.zone, c.proposed}));
    }
}

TEST_F(TimeZoneDialogTest,
       TheProposalFollowsTheSelectionUntilTheUserTypesAndNeverReplacesACaption) {
    // Longer than maxCaptionLength in the last case, which expects the cut to that length.
    const std::string longCaption(70, 'x');
    const struct {
        const char* what;
        ZoneChoice current;
        std::function<void(ZoneDialog&)> user;
        ZoneChoice chosen;
    } cases[] = {
        {"the proposal follows each selection",
         {"Europe/London", ""},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             pick(d, "America/New_York");
         },
         {"America/New_York", "New York"}},
        {"a search moves the selection and the proposal with it",
         {"Europe/London", ""},
         [](ZoneDialog& d) { type(d, "port of"); },
         {"America/Port_of_Spain", "Port of Spain"}},
        {"a search that finds nothing leaves the proposal",
         {"Europe/London", ""},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             type(d, "zzz");
             type(d, "");
         },
         {"Asia/Tokyo", "Tokyo"}},
        {"the system's zone proposes none",
         {"Europe/London", ""},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             pick(d, "System time zone");
         },
         {"", ""}},
        {"the clock's own zone keeps its empty caption, so OK alone changes nothing",
         {"Asia/Tokyo", ""},
         [](ZoneDialog&) {},
         {"Asia/Tokyo", ""}},
        {"and so does coming back to it",
         {"Asia/Tokyo", ""},
         [](ZoneDialog& d) {
             pick(d, "Europe/London");
             pick(d, "Asia/Tokyo");
         },
         {"Asia/Tokyo", ""}},
        {"the place the clock's zone proposed is still a proposal and follows a new zone",
         {"Asia/Tokyo", "Tokyo"},
         [](ZoneDialog& d) { pick(d, "America/New_York"); },
         {"America/New_York", "New York"}},
        {"and comes back with the clock's zone",
         {"Asia/Tokyo", "Tokyo"},
         [](ZoneDialog& d) {
             pick(d, "America/New_York");
             pick(d, "Asia/Tokyo");
         },
         {"Asia/Tokyo", "Tokyo"}},
        {"another zone's place is the clock's own caption",
         {"Asia/Tokyo", "London"},
         [](ZoneDialog& d) { pick(d, "America/New_York"); },
         {"America/New_York", "London"}},
        {"a typed caption stays through later selections",
         {"Europe/London", ""},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             caption(d, "Home");
             pick(d, "America/New_York");
             type(d, "port");
         },
         {"America/Port_of_Spain", "Home"}},
        {"the clock's caption stays",
         {"Europe/London", "Office"},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             pick(d, "System time zone");
         },
         {"", "Office"}},
        {"a cleared proposal stays empty",
         {"Europe/London", ""},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             caption(d, "");
             pick(d, "America/New_York");
         },
         {"America/New_York", ""}},
        {"a cleared caption of the clock stays empty",
         {"Europe/London", "Office"},
         [](ZoneDialog& d) {
             caption(d, "");
             pick(d, "Asia/Tokyo");
         },
         {"Asia/Tokyo", ""}},
        {"a typed caption loses its outer blanks and what is past the longest caption",
         {"Europe/London", ""},
         [&longCaption](ZoneDialog& d) { caption(d, "  " + longCaption); },
         {"Europe/London", std::string(maxCaptionLength, 'x')}},
    };
    // A proposal follows each new selection, while a typed or clock-set caption stays. The clock's
    // own zone keeps its empty caption, and the system row proposes nothing. A caption equal to
    // the place the clock's zone proposes still counts as a proposal. A cleared caption stays
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string atStart = "?";

        const auto chosen = answer(c.current, [&](ZoneDialog& d) {
            atStart = d.txtCaption.text();
            c.user(d);
            d.cmdOK.onClick();
        });

        // The caption box opens at the clock's caption.
        EXPECT_EQ(atStart, c.current.caption);
        EXPECT_EQ(chosen, c.chosen);
    }
    // The box's limit matches the cut a typed caption gets.
    EXPECT_EQ(dialog.txtCaption.maxLength, static_cast<int>(maxCaptionLength));
}

TEST_F(TimeZoneDialogTest, CancelOrCloseTakesNeitherTheZoneNorTheCaption) {
    const std::function<void(ZoneDialog&)> closings[] = {
        [](ZoneDialog& d) { d.cmdCancel.onClick(); },
        [](ZoneDialog& d) { d.closeBoxClicked(); },
    };
    for (const auto& close : closings) {
        const auto chosen = answer({"Europe/London", "Office"}, [&](ZoneDialog& d) {
            pick(d, "Asia/Tokyo");
            caption(d, "Home");
            // Both ways of closing discard the new zone and the typed caption.
            close(d);
        });
        EXPECT_EQ(chosen, std::nullopt);
    }
}

TEST_F(TimeZoneDialogTest, ASearchThatFindsNothingShowsNoProposalButKeepsTheUsersCaption) {
    const struct {
        const char* what;
        ZoneChoice current;
        std::function<void(ZoneDialog&)> user;
        const char* shown;
    } cases[] = {
        {"a proposal", {"Europe/London", ""}, [](ZoneDialog& d) { pick(d, "Asia/Tokyo"); }, ""},
        {"the proposal the clock took", {"Asia/Tokyo", "Tokyo"}, [](ZoneDialog&) {}, ""},
        {"the clock's own caption", {"Asia/Tokyo", "Office"}, [](ZoneDialog&) {}, "Office"},
        {"a typed caption",
         {"Europe/London", ""},
         [](ZoneDialog& d) {
             pick(d, "Asia/Tokyo");
             caption(d, "Home");
         },
         "Home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shown = "?";

        answer(c.current, [&](ZoneDialog& d) {
            c.user(d);
            // A search that finds nothing empties a proposal, including "Tokyo" that the clock
            // took from its zone. A caption the user typed, or the clock's own, is kept.
            type(d, "zzz");
            shown = d.txtCaption.text();
            d.cmdCancel.onClick();
        });

        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
} // namespace horvane
