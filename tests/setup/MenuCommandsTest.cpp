// The popup menu's commands, chosen as the user chooses them: a right click on the clock opens
// the menu and the fake platform picks the item. Check marks, the formats in force, the clock
// text and size, stacking, the dialogs, and what Exit leaves in the settings file.

#include "clock/ClockFixture.h"
#include "support/SavedSettings.h"
#include "support/TestFiles.h"
#include "timesync/TimeServerDialog.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace horvane {
namespace {

using Calls = std::vector<std::string>;

// The menu is reached only as a user would reach it, through mouse events on the clock, while the
// fake platform's chooseMenuItem hook decides which item the popup returns.
class MenuCommandsTest : public ClockFixture {
protected:
    // Looks the item up by name among the items the menu lists. If none matches, it records a
    // non-fatal failure and returns the separator, so the caller still gets a reference and the
    // test goes on without crashing.
    MenuItem& item(const std::string& name) {
        for (MenuItem* m : menu().menu()) {
            if (m->name() == name) {
                return *m;
            }
        }
        ADD_FAILURE() << "no menu item " << name;
        return menu().mnuzzzSep0;
    }

    // The clock's menu as it shows when it opens, right-clicked and left without a choice.
    const ClockMenu& shownMenu() {
        // With no chooser set, the popup returns no item, so this only opens and closes the menu;
        // the marks and enabled states read afterwards are those that opening left.
        fake.chooseMenuItem = nullptr;
        // The right button goes down and up, then comes the click, the same sequence that choose
        // sends.
        clock->mouseDown(MouseButton::Right, 10, 5);
        clock->mouseUp(10, 5);
        clock->click();
        return menu();
    }

    // Right-clicks the clock and chooses the item; returns the platform calls from the opening
    // of the menu on, without the opening itself.
    Calls choose(const std::string& name) {
        MenuItem& chosen = item(name);
        // Calls are cleared before the menu opens so the list returned holds only this choice. The
        // chooser is reset afterwards so a later shownMenu chooses nothing.
        fake.calls.clear();
        fake.chooseMenuItem = [&chosen](Form&) { return &chosen; };
        clock->mouseDown(MouseButton::Right, 10, 5);
        clock->mouseUp(10, 5);
        clock->click();
        fake.chooseMenuItem = nullptr;
        // Everything after the popup call is what the choice caused. If the popup never happened,
        // an empty list comes back along with the failure, so list comparisons in the test fail
        // visibly too.
        const auto popup = std::find(fake.calls.begin(), fake.calls.end(),
                                     "popup " + menu().name() + " at frmHorvane");
        if (popup == fake.calls.end()) {
            ADD_FAILURE() << "the menu did not open";
            return {};
        }
        return {std::next(popup), fake.calls.end()};
    }

    // Lists the checked items after a fresh opening, in menu order and joined by single spaces,
    // for example "mnuAlwaysOnTop mnu24Hour mnuUSDate".
    std::string checkedItems() {
        std::string marks;
        for (const MenuItem* m : shownMenu().menu()) {
            if (m->checked()) {
                marks += (marks.empty() ? "" : " ") + m->name();
            }
        }
        return marks;
    }

    std::string settingsText() const { return readTestFile(dir.path() / "settings.ini"); }

    // With both boxes ticked, the clock text holds the date and then the time, for example
    // "07.08.99 14:05:09".
    void showDateAndTime() {
        apply([](SetupDialog& s) {
            s.chkDateDisplay.setValue(1);
            s.chkTimeDisplay.setValue(1);
        });
    }
};

struct FormatStep {
    const char* item;
    int second; // the fake clock's second when the item is chosen
    const char* marks;
    bool twelveHours, dayFirst; // which formats are in force afterwards
    const char* text;
};

// Choosing the item that is already marked leaves the marks as they were, yet the text is still
// recomposed: the second moves on at every step and the text follows it. For example, mnu12Hour at
// second 10 turns 14:05 into "02:05:10 pm".
TEST_F(MenuCommandsTest, HourAndDateItemsSwapMarksCopyFormatsAndRecompose) {
    const std::vector<FormatStep> steps{
        {"mnu12Hour", 10, "mnuAlwaysOnTop mnu12Hour mnuAltDate", true, true,
         "07.08.99 02:05:10 pm"},
        {"mnuUSDate", 11, "mnuAlwaysOnTop mnu12Hour mnuUSDate", true, false,
         "08.07.99 02:05:11 pm"},
        {"mnu12Hour", 12, "mnuAlwaysOnTop mnu12Hour mnuUSDate", true, false,
         "08.07.99 02:05:12 pm"},
        {"mnu24Hour", 13, "mnuAlwaysOnTop mnu24Hour mnuUSDate", false, false, "08.07.99 14:05:13"},
        {"mnu24Hour", 14, "mnuAlwaysOnTop mnu24Hour mnuUSDate", false, false, "08.07.99 14:05:14"},
        {"mnuAltDate", 15, "mnuAlwaysOnTop mnu24Hour mnuAltDate", false, true, "07.08.99 14:05:15"},
        {"mnuAltDate", 16, "mnuAlwaysOnTop mnu24Hour mnuAltDate", false, true, "07.08.99 14:05:16"},
    };
    start();
    showDateAndTime();
    const ClockState& c = state();
    for (const FormatStep& step : steps) {
        SCOPED_TRACE(std::string(step.item) + " at second " + std::to_string(step.second));
        // The second is set before each choice, so a text showing that second proves the clock
        // text was rebuilt by the choice.
        fake.clock.second = step.second;

        choose(step.item);

        EXPECT_EQ(checkedItems(), step.marks);
        // The format in force must be one of the clock's stored formats itself, chosen by the
        // mark.
        EXPECT_EQ(c.timeFormat, step.twelveHours ? c.format12 : c.format24);
        EXPECT_EQ(c.dateFormat, step.dayFirst ? c.altDateFormat : c.usDateFormat);
        EXPECT_EQ(text(), step.text);
        // The label's accessible name must follow every recomposition, not just the first.
        EXPECT_EQ(clock->lblClock.accessibleName(), step.text);
    }
}

// With auto size off, the window keeps its 75 by 19 size. With it on, the window starts at 66
// wide, and the longer 12-hour text "02:05:09 pm" widens it to 90 while its height stays 18.
TEST_F(MenuCommandsTest, ALongerTextGrowsTheClockOnlyWhenAutoSized) {
    const struct {
        std::int16_t autoSize;
        Rect before, after;
    } cases[] = {
        {0, {400, 0, 75, 19}, {400, 0, 75, 19}},
        {1, {400, 0, 66, 18}, {400, 0, 90, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoSize);
        start();
        apply([&c](SetupDialog& s) { s.chkClkAutoSize.setValue(c.autoSize); });
        ASSERT_EQ(window(), c.before);

        choose("mnu12Hour");

        EXPECT_EQ(text(), "02:05:09 pm");
        EXPECT_EQ(window(), c.after);
    }
}

// Internet time as a first start shows it: the BMT line is an hour ahead of the fake's clock,
// which runs on UTC.
TEST_F(MenuCommandsTest, InternetTimeGreysTheFormatItemsAndShowsTheTimeInsteadOfTheDate) {
    start();
    apply([](SetupDialog& s) {
        s.chkDateDisplay.setValue(1);
        s.chkTimeDisplay.setValue(0);
    });
    // Only the date shows before Internet time is chosen.
    ASSERT_EQ(text(), "07.08.99");
    const char* const formatItems[] = {"mnu12Hour", "mnu24Hour", "mnuAltDate", "mnuUSDate"};

    choose("mnuiTime");

    EXPECT_TRUE(shownMenu().mnuiTime.checked());
    // Worked beats: the fake's 14:05:09 UTC is 15:05:09 in BMT, which is 54309 seconds; 54309 /
    // 86.4 is 628.576, shown cut to two decimals as 628.57.
    EXPECT_EQ(text(), "@628.57");
    // Internet time changes what is shown but not the settings: the date stays on and the time
    // stays off.
    EXPECT_EQ((settings().dateShown ? 1 : 0), 1);
    EXPECT_EQ((settings().timeShown ? 1 : 0), 0);
    for (const char* name : formatItems) {
        shownMenu();
        EXPECT_FALSE(item(name).enabled()) << name;
        const std::string marks = checkedItems();
        // The item is greyed, but the fake can still return it; choosing it must leave every mark
        // where it was.
        choose(name);
        EXPECT_EQ(checkedItems(), marks) << name << " could be chosen";
    }
    EXPECT_EQ(text(), "@628.57");
    // The greyed items changed nothing, so the 24-hour format is still in force.
    EXPECT_EQ(state().timeFormat, state().format24);

    choose("mnuiTime");

    EXPECT_FALSE(shownMenu().mnuiTime.checked());
    // Leaving Internet time shows the 24-hour time, not the date shown before it.
    EXPECT_EQ(text(), "14:05:09");
    for (const char* name : formatItems) {
        shownMenu();
        EXPECT_TRUE(item(name).enabled()) << name;
    }
}

TEST_F(MenuCommandsTest, LeavingInternetTimeTakesTheFormatsFromTheMarks) {
    // The marks can change while Internet time is on, from a settings file read then.
    const struct {
        bool twelveHours, dayFirst;
        const char* text;
    } cases[] = {
        {false, true, "07.08.99 14:05:09"},
        {true, true, "07.08.99 02:05:09 pm"},
        {false, false, "08.07.99 14:05:09"},
        {true, false, "08.07.99 02:05:09 pm"},
    };
    start();
    showDateAndTime();
    const ClockState& c = state();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Each round turns Internet time on, changes the marks behind it, then turns it off again.
        choose("mnuiTime");
        // With the date shown, the beats take the place of the time after the date.
        ASSERT_EQ(text(), "07.08.99 @628.57");
        change([&k](ClockSettings& s) {
            s.hourMarks = HourMarks::of(k.twelveHours ? HourFormat::Hour12 : HourFormat::Hour24);
            s.dateMarks = DateMarks::of(k.dayFirst ? DateOrder::DayMonth : DateOrder::MonthDay);
        });

        // Turning Internet time off must take both formats from the marks now in the settings, not
        // from those in force when it was turned on.
        choose("mnuiTime");

        EXPECT_EQ(c.timeFormat, k.twelveHours ? c.format12 : c.format24);
        EXPECT_EQ(c.dateFormat, k.dayFirst ? c.altDateFormat : c.usDateFormat);
        EXPECT_EQ(text(), k.text);
    }
}

// A click sets a clear mark and clears the other, or clears a set one; the clock stands as the
// marks left say, also from both marks of a hand-edited file.
TEST_F(MenuCommandsTest, StackingItemsKeepAtMostOneMarkAndRestackOnlyTheClock) {
    // Both marks set at once can only come from a hand-edited file; choosing either item then
    // clears that item's mark and keeps the other.
    const StackingMarks both{true, true};
    const struct {
        StackingMarks before;
        const char* item;
        StackingMarks after;
        Calls stacks;
    } cases[] = {
        {{true, false}, "mnuAlwaysOnBottom", {false, true}, {"stack bottom frmHorvane"}},
        {{false, false}, "mnuAlwaysOnBottom", {false, true}, {"stack bottom frmHorvane"}},
        {{false, true}, "mnuAlwaysOnBottom", {false, false}, {"stack normal frmHorvane"}},
        {{false, false}, "mnuAlwaysOnTop", {true, false}, {"stack top frmHorvane"}},
        {{false, true}, "mnuAlwaysOnTop", {true, false}, {"stack top frmHorvane"}},
        {{true, false}, "mnuAlwaysOnTop", {false, false}, {"stack normal frmHorvane"}},
        {both, "mnuAlwaysOnBottom", {true, false}, {"stack top frmHorvane"}},
        {both, "mnuAlwaysOnTop", {false, true}, {"stack bottom frmHorvane"}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " from top " << c.before.onTop << " bottom "
                                          << c.before.onBottom);
        change([&c](ClockSettings& s) { s.stackingMarks = c.before; });

        const Calls calls = choose(c.item);

        Calls stacks;
        // A call counts as a stacking call if it starts with "stack ", which rfind at position 0
        // tests.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(stacks),
                     [](const std::string& call) { return call.rfind("stack ", 0) == 0; });
        // Exactly one restack, and only of the clock window.
        EXPECT_EQ(stacks, c.stacks);
        EXPECT_EQ(settings().stackingMarks, c.after);
        // Only the first of the two reads reopens the menu; the second reads the same opened menu.
        EXPECT_EQ(shownMenu().mnuAlwaysOnTop.checked(), c.after.onTop);
        EXPECT_EQ(menu().mnuAlwaysOnBottom.checked(), c.after.onBottom);
    }
}

// A dialog is stacked on top when the top mark is set and is stacked normally otherwise; it then
// runs modally with the clock as its owner.
TEST_F(MenuCommandsTest, DialogsOpenModallyOverTheClockInTheStackingOfTheTopMark) {
    const struct {
        const char* item;
        const char* dialog;
        bool top;
        const char* stack;
    } cases[] = {
        {"mnuSettings", "frmSetup", true, "stack top frmSetup"},
        {"mnuSettings", "frmSetup", false, "stack normal frmSetup"},
        {"mnuNTPSetup", "frmNTPSetup", true, "stack top frmNTPSetup"},
        {"mnuNTPSetup", "frmNTPSetup", false, "stack normal frmNTPSetup"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.top ? " on top" : " normal"));
        change([&c](ClockSettings& s) {
            // The bottom mark stands in for "not on top", so the case with top false still has a
            // mark set.
            s.stackingMarks = StackingMarks::of(c.top ? Stacking::OnTop : Stacking::OnBottom);
        });

        const Calls calls = choose(c.item);

        const std::string dialog = c.dialog;
        // At least three calls are needed before the indexing below, so a shorter list fails here
        // instead of reading past its end.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[0], c.stack);
        EXPECT_EQ(calls[1], "modal " + dialog + " owner frmHorvane");
        EXPECT_EQ(calls[2], "modal end " + dialog);
    }
}

TEST_F(MenuCommandsTest, TheTimeServerDialogLeavesTheClockAlone) {
    start();
    // The hook runs while the dialog is modal; cancelling there hides the dialog before the modal
    // call returns.
    fake.whileModal = [this](Form&) { program->timeServerSetup().cmdCancelClick(); };

    const Calls calls = choose("mnuNTPSetup");

    // The clock is neither restacked nor resized: only the dialog's own calls appear.
    EXPECT_EQ(calls, (Calls{"stack top frmNTPSetup", "modal frmNTPSetup owner frmHorvane",
                            "hide frmNTPSetup", "modal end frmNTPSetup"}));
}

TEST_F(MenuCommandsTest, ClosingTheSetupDialogAppliesItsSettings) {
    start();
    Rect during;
    // The width and the top mark are changed inside the dialog, and the window is measured before
    // Close, to show that nothing applies until the dialog closes.
    fake.whileModal = [this, &during](Form& dialog) {
        ASSERT_EQ(&dialog, &setup());
        setup().txtClkWidth.setText("120");
        setup().carried.stackingMarks.onTop = false;
        during = window();
        setup().cmdClose.onClick();
    };

    const Calls calls = choose("mnuSettings");

    // The window still has its start size of 75 by 19 while the dialog is open.
    EXPECT_EQ(during, (Rect{400, 0, 75, 19}));
    EXPECT_EQ(window(), (Rect{400, 0, 120, 19}));
    // The top mark was cleared in the dialog, so after Close the clock stands normally.
    EXPECT_EQ(fake.stacking[clock], Stacking::Normal);
    const auto end = std::find(calls.begin(), calls.end(), "modal end frmSetup");
    const auto restack = std::find(calls.begin(), calls.end(), "stack normal frmHorvane");
    // The restack must come after the modal call ends; the next check makes sure it happened at
    // all.
    EXPECT_LT(end, restack);
    EXPECT_NE(restack, calls.end());
}

// Internet time from the menu shows its beats where the settings show the date alone; Close,
// even without a change, shows what the settings say again, as a start with them does.
TEST_F(MenuCommandsTest, CloseShowsWhatTheSettingsSayAfterTheMenuShowedTheTime) {
    start();
    clock->mouseDown(MouseButton::Left, 10, 5);
    clock->mouseUp(10, 5);
    clock->click();
    choose("mnuiTime");
    // The text must start with the beats sign, which rfind at position 0 tests.
    ASSERT_EQ(text().rfind('@', 0), 0u) << text();
    fake.whileModal = [this](Form&) { setup().cmdClose.onClick(); };

    choose("mnuSettings");

    EXPECT_TRUE(settings().dateShown);
    EXPECT_FALSE(settings().timeShown);
    // After Close the clock shows the date text the state holds, and no beats.
    EXPECT_EQ(text(), state().iTimeDate);
    EXPECT_EQ(text().find('@'), std::string::npos) << text();
}

TEST_F(MenuCommandsTest, TimeServerSynchronisationStartsAQueryWithoutADialog) {
    start();
    // The server is typed and the dialog closed, so the server is in force before the menu item is
    // chosen.
    program->timeServerSetup().txtNTPServer.setText("127.0.0.1");
    program->timeServerSetup().cmdClose.onClick();
    // Socket calls from setting up the server are dropped, so the list checked holds only the
    // query.
    fake.socket.calls.clear();

    const Calls calls = choose("mnuNTPSynch");

    EXPECT_EQ(calls, Calls{});
    // The socket is closed first, then given the host and the default port 13, then connects; the
    // menu item opens no dialog and shows no message.
    EXPECT_EQ(fake.socket.calls, (Calls{"close", "host 127.0.0.1", "port 13", "connect"}));
    EXPECT_TRUE(fake.messages.empty());
}

// The tool is started and nothing else happens; when it cannot be, the user is told why
// nothing opens.
TEST_F(MenuCommandsTest, TheDateAndTimeItemStartsTheToolOrSaysWhyNot) {
    const struct {
        const char* name;
        ToolStart answer;
        std::vector<ShownMessage> messages;
    } cases[] = {
        {"started", ToolStart::Started, {}},
        {"none installed",
         ToolStart::NotInstalled,
         {{"No date and time settings tool of a known desktop is installed.",
           MessageIcon::Information, "System Date/Time"}}},
        {"installed but not started",
         ToolStart::Failed,
         {{"The desktop's date and time settings tool could not be started.", MessageIcon::Error,
           "System Date/Time"}}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.dateTimeTool = c.answer;
        fake.messages.clear();

        // The tool is always started; a message call follows only when starting it fails.
        Calls expected{"dateTimeTool"};
        if (!c.messages.empty()) {
            expected.push_back("message System Date/Time");
        }

        EXPECT_EQ(choose("mnuSysDTPanel"), expected);
        EXPECT_EQ(fake.messages, c.messages);
        // The item stays enabled whatever the answer, so the user can try again.
        EXPECT_TRUE(menu().mnuSysDTPanel.enabled());
    }
}

TEST_F(MenuCommandsTest, SaveOnExitOnlyTogglesItsMark) {
    start();
    for (const bool checked : {true, false, true}) {
        SCOPED_TRACE(checked);
        // The first choice sets the mark, so it starts clear; toggling it neither calls the
        // platform nor writes the file.
        EXPECT_EQ(choose("mnuSaveOnExit"), Calls{});
        EXPECT_EQ(shownMenu().mnuSaveOnExit.checked(), checked);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.ini"));
    }
}

TEST_F(MenuCommandsTest, ExitWithoutSaveOnExitWritesOnlyThatMark) {
    start();
    // The width is typed into the dialog but never saved, because Save on Exit is off.
    setup().txtClkWidth.setText("120");

    EXPECT_EQ(choose("mnuExit"), Calls{"quit"});

    // The file holds the mark's section alone, with the mark written as False.
    EXPECT_EQ(settingsText(), "[Popups]\nmnuSaveOnExit=False\n");
}

TEST_F(MenuCommandsTest, ExitWithSaveOnExitWritesEverySetting) {
    start();
    choose("mnuSaveOnExit");
    // The 12-hour choice and the width of 120 must both reach the file written on Exit.
    choose("mnu12Hour");
    change([](ClockSettings& s) { s.width = 120; });

    EXPECT_EQ(choose("mnuExit"), Calls{"quit"});

    const std::string saved = settingsText();
    const std::optional<std::vector<SavedSetting>> settings = parseSavedSettings(saved);
    ASSERT_TRUE(settings) << saved;
    // The saved text must parse and print back to the same bytes, and its names must match the
    // full list of setting names.
    EXPECT_EQ(savedSettingsText(*settings), saved);
    EXPECT_EQ(namesOf(*settings), settingNames());
    for (const char* line :
         {"txtClkWidth=120\n", "mnu12Hour=True\n", "mnu24Hour=False\n", "mnuSaveOnExit=True\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace horvane
