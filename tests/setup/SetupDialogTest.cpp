#include "setup/SetupDialog.h"

// The setup dialog's own toggles, clicked as the user clicks them. They work on the controls
// alone, so no clock window and no file is involved.

#include "support/FakePlatform.h"
#include "support/OtherSettings.h"
#include "support/ProgramStub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane {
namespace {

class SetupDialogTest : public ::testing::Test {
protected:
    FakePlatform fake;
    ProgramState state;
    SettingsPlace place;
    ProgramStub program;
    SetupDialog setup{fake, state, place, program};
};

TEST_F(SetupDialogTest, AlignmentLabelCyclesLeftRightCenter) {
    const struct {
        Alignment alignment;
        const char* caption;
    } clicks[] = {
        {Alignment::Left, "Left"},
        {Alignment::Right, "Right"},
        {Alignment::Center, "Center"},
        {Alignment::Left, "Left"},
    };
    EXPECT_EQ(setup.lblTextAlign.caption(), "Center");
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.caption);

        setup.lblTextAlign.onClick();

        EXPECT_EQ(setup.lblTextAlign.alignment(), click.alignment);
        EXPECT_EQ(setup.lblTextAlign.caption(), click.caption);
    }
}

TEST_F(SetupDialogTest, OrderLabelStepsThroughFourLayouts) {
    const struct {
        const char* tag;
        const char* caption;
    } clicks[] = {
        {"1", "Date\r\nTime"},
        {"2", "Time     Date"},
        {"3", "Time\r\nDate"},
        {"0", "Date     Time"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.tag);

        setup.lblDTOrder.onClick();

        EXPECT_EQ(setup.lblDTOrder.tag(), click.tag);
        EXPECT_EQ(setup.lblDTOrder.caption(), click.caption);
    }
}

TEST_F(SetupDialogTest, OrderLabelWithAnUnknownTagIgnoresClicks) {
    setup.lblDTOrder.setTag("7");

    setup.lblDTOrder.onClick();

    EXPECT_EQ(setup.lblDTOrder.tag(), "7");
    EXPECT_EQ(setup.lblDTOrder.caption(), "Date     Time");
}

TEST_F(SetupDialogTest, ShortLongLabelTogglesOnlyItself) {
    Label& month = setup.lblDateLS[1];
    month.setTag("x");
    const struct {
        const char* tag;
        const char* caption;
        Colour colour;
    } clicks[] = {
        {"0", "SHORT", shortColour},
        {"1", "LONG", longColour},
        {"0", "SHORT", shortColour},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.tag);

        month.onClick();

        EXPECT_EQ(month.tag(), click.tag);
        EXPECT_EQ(month.caption(), click.caption);
        EXPECT_EQ(month.backColour(), click.colour);
    }
    for (const std::size_t other : {0u, 2u}) {
        EXPECT_EQ(setup.lblDateLS[other].tag(), "0");
        EXPECT_EQ(setup.lblDateLS[other].caption(), "SHORT");
    }
}

TEST_F(SetupDialogTest, AutoSizeClickGreysTheSizeBoxesOnlyWhenChecked) {
    const struct {
        std::int16_t value;
        bool editable;
    } clicks[] = {{1, false}, {0, true}, {1, false}, {2, true}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.value);
        setup.chkClkAutoSize.setValue(click.value);

        setup.chkClkAutoSize.onClick();

        EXPECT_EQ(setup.txtClkWidth.enabled(), click.editable);
        EXPECT_EQ(setup.txtClkHeight.enabled(), click.editable);
    }
}

// Day and month are part of every date: their boxes are ticked, grey, and say why.
TEST_F(SetupDialogTest, DayAndMonthBoxesAreAlwaysOnAndSaySo) {
    const struct {
        const CheckBox& box;
        const char* tooltip;
    } boxes[] = {
        {setup.chkDateDay, "Day Display is always Enabled"},
        {setup.chkDateMonth, "Month Display is always Enabled"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box.name());
        EXPECT_EQ(b.box.tooltip, b.tooltip);
        EXPECT_EQ(b.box.value(), CheckState::checked);
        EXPECT_FALSE(b.box.enabled());
    }
}

// The dialog is a view: whatever settings it shows, it reads back the same, each in its own
// control, so that a setting it missed or mixed up with another shows here.
TEST_F(SetupDialogTest, ShowsAnySettingsAndReadsThemBackUnchanged) {
    const ClockSettings defaults;
    const ClockSettings changed = everySettingChanged("/pictures/sky.bmp");
    EXPECT_EQ(setup.shownSettings(), defaults) << "the controls start at other values";
    for (const ClockSettings& settings : {changed, defaults, changed}) {
        setup.showSettings(settings);
        EXPECT_EQ(setup.shownSettings(), settings);
    }
    ClockSettings automatic = changed;
    automatic.bmtOffset.reset();
    automatic.stackingMarks = StackingMarks::of(Stacking::Normal);
    setup.showSettings(automatic);
    EXPECT_EQ(setup.shownSettings(), automatic);
    EXPECT_EQ(setup.txtBMTTime.text(), "");
}

bool covers(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// What a user sees of the dialog's layout: each control inside the frame that holds it (or the
// dialog), none drawn over another of its frame, and the whole dialog on a small screen of 800
// by 600 pixels with room left for its title bar and a panel. The lines between groups may cross
// what they separate.
TEST_F(SetupDialogTest, EveryControlLiesInsideItsFrameAndTheDialogFitsASmallScreen) {
    const Size dialog = setup.innerSize;
    EXPECT_LE(dialog.width, 800);
    EXPECT_LE(dialog.height, 600 - 80);
    const std::vector<Control*>& controls = setup.controls();
    for (const Control* c : controls) {
        const Rect& r = c->place();
        const Size room =
            c->parent ? Size{c->parent->place().width, c->parent->place().height} : dialog;
        EXPECT_GE(r.left, 0) << c->name();
        EXPECT_GE(r.top, 0) << c->name();
        EXPECT_LE(r.left + r.width, room.width) << c->name();
        EXPECT_LE(r.top + r.height, room.height) << c->name();
        if (c->kind() == ControlKind::Line) {
            continue;
        }
        for (const Control* other : controls) {
            if (other != c && other->parent == c->parent && other->kind() != ControlKind::Line) {
                EXPECT_FALSE(covers(r, other->place())) << c->name() << " and " << other->name();
            }
        }
    }
}

} // namespace
} // namespace horvane
