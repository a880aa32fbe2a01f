// The mouse on the clock: a click switches between time and date, a drag moves
// the clock, a right click opens the popup menu, and the stacking follows the
// press and release in normal and on-bottom mode.

#include "clock/ClockFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace horvane {
namespace {

class MouseTest : public ClockFixture {
protected:
    // Press, release and click at the same place, as the window system sends them.
    void clickAt(MouseButton button, double x = 10, double y = 5) {
        clock->mouseDown(button, x, y);
        clock->mouseUp(x, y);
        clock->click();
    }

    // Drags the clock by (dx, dy) in one move and releases. The pointer's
    // coordinates are relative to the clock, which has followed it, so the
    // release comes at the grabbed point again.
    void drag(double dx, double dy, double x = 10, double y = 5) {
        clock->mouseDown(MouseButton::Left, x, y);
        clock->mouseMove(x + dx, y + dy);
        clock->mouseUp(x, y);
        clock->click();
    }

    // The press the clock's mouse follows.
    const ClockMouse::Press& press() const { return clock->mouse().lastPress(); }

    std::vector<std::string> stackCalls() {
        std::vector<std::string> stacks;
        for (const std::string& call : fake.calls) {
            if (call.rfind("stack ", 0) == 0) {
                stacks.push_back(call);
            }
        }
        fake.calls.clear();
        return stacks;
    }
};

TEST_F(MouseTest, AClickSwitchesBetweenTimeAndDate) {
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle}) {
        SCOPED_TRACE(static_cast<int>(button));
        start();
        clickAt(button);
        EXPECT_EQ(text(), "07.08.99");
        EXPECT_EQ((settings().dateShown ? 1 : 0), 1);
        EXPECT_EQ((settings().timeShown ? 1 : 0), 0);
        clickAt(button);
        EXPECT_EQ(text(), "14:05:09");
        EXPECT_EQ((settings().dateShown ? 1 : 0), 0);
        EXPECT_EQ((settings().timeShown ? 1 : 0), 1);
        EXPECT_EQ(window(), (Rect{400, 0, 75, 19}));
    }
}

TEST_F(MouseTest, AClickWithDateAndTimeShownChangesNothing) {
    start();
    apply([](SetupDialog& s) { s.chkDateDisplay.setValue(1); });
    clickAt(MouseButton::Left);
    EXPECT_EQ(text(), "07.08.99 14:05:09");
    EXPECT_EQ((settings().dateShown ? 1 : 0), 1);
    EXPECT_EQ((settings().timeShown ? 1 : 0), 1);
}

TEST_F(MouseTest, AClickRefitsAnAutoSizedClock) {
    start();
    apply([](SetupDialog& s) {
        s.chkClkAutoSize.setValue(1);
        s.carried.hourMarks.hour24 = false; // "02:05:09 pm", 11 characters
    });
    EXPECT_EQ(window().width, 90);
    clickAt(MouseButton::Left); // "07.08.99", 8 characters
    EXPECT_EQ(window(), (Rect{400, 0, 66, 18}));
    EXPECT_EQ(numberText(settings().width), "66");
}

TEST_F(MouseTest, ADragMovesTheClockWithoutSwitching) {
    start();
    clock->mouseDown(MouseButton::Left, 10, 5);
    clock->mouseMove(30, 15); // 20 right, 10 down
    EXPECT_EQ(window(), (Rect{420, 10, 75, 19}));
    clock->mouseMove(15, 5); // the clock has moved: 5 more to the right
    EXPECT_EQ(window(), (Rect{425, 10, 75, 19}));
    clock->mouseUp(10, 5);
    clock->click();
    EXPECT_EQ(numberText(settings().left), "425");
    EXPECT_EQ(numberText(settings().top), "10");
    EXPECT_EQ(text(), "14:05:09");
    EXPECT_FALSE(press().moved);
    EXPECT_FALSE(press().held);
}

TEST_F(MouseTest, WithDraggingOffTheClockStaysAndAMovedClickDoesNotSwitch) {
    start();
    apply([](SetupDialog& s) { s.chkClkDragging.setValue(0); });
    clock->mouseDown(MouseButton::Left, 10, 5);
    clock->mouseMove(14, 7);
    EXPECT_EQ(window(), (Rect{400, 0, 75, 19}));
    clock->mouseUp(14, 7);
    clock->click();
    EXPECT_EQ(window(), (Rect{400, 0, 75, 19}));
    EXPECT_EQ(text(), "14:05:09");
    EXPECT_EQ((settings().timeShown ? 1 : 0), 1);
}

TEST_F(MouseTest, ARightClickOpensThePopupOnly) {
    start();
    drag(5, 0); // leaves nothing behind for the right click
    fake.calls.clear();
    clock->mouseDown(MouseButton::Right, 10, 5);
    clock->mouseMove(40, 12); // no drag with the right button
    clock->mouseUp(40, 12);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "popup mnuClock at frmHorvane"), 0);
    clock->click();
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "popup mnuClock at frmHorvane"), 1);
    EXPECT_EQ(window(), (Rect{405, 0, 75, 19}));
    EXPECT_EQ(text(), "14:05:09");
    EXPECT_FALSE(press().moved);

    fake.calls.clear();
    clickAt(MouseButton::Left); // the next left click switches as usual
    EXPECT_EQ(text(), "07.08.99");
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "popup mnuClock at frmHorvane"), 0);
}

struct ReleaseCase {
    const char* name;
    MouseButton button;
    bool onLabel; // pressed on the label rather than the frame around it
    double x, y;  // the release, relative to the element pressed
    bool clicks;
};

// A click is a press and a release over the same element. The clock stays where it is
// (dragging is off), so the release point alone decides.
TEST_F(MouseTest, OnlyAReleaseOverTheElementPressedClicks) {
    const std::vector<ReleaseCase> cases{
        {"right, released where pressed", MouseButton::Right, false, 10, 5, true},
        {"right, released on the window's far corner", MouseButton::Right, false, 74, 18, true},
        {"right, released below the clock", MouseButton::Right, false, 40, 60, false},
        {"right, released left of the clock", MouseButton::Right, false, -3, 5, false},
        {"right, label pressed, released on it", MouseButton::Right, true, 72, 16, true},
        {"right, label pressed, released on the frame", MouseButton::Right, true, 73.5, 5, false},
        {"left, released where pressed", MouseButton::Left, true, 10, 5, true},
        {"left, released above the clock", MouseButton::Left, true, 10, -30, false},
    };
    start();
    apply([](SetupDialog& s) { s.chkClkDragging.setValue(0); });
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.calls.clear();
        const std::string before = text();
        clock->mouseDown(c.button, 10, 5, c.onLabel ? &clock->lblClock : nullptr);
        clock->mouseUp(c.x, c.y);
        clock->click();
        const bool popup =
            std::count(fake.calls.begin(), fake.calls.end(), "popup mnuClock at frmHorvane") == 1;
        const bool switched = text() != before;
        EXPECT_EQ(popup, c.clicks && c.button == MouseButton::Right);
        // A left release elsewhere than the press never switches: the pointer moved.
        EXPECT_FALSE(switched && (c.x != 10 || c.y != 5));
        EXPECT_EQ(switched, c.clicks && c.button == MouseButton::Left);
        EXPECT_FALSE(press().moved);
        EXPECT_FALSE(press().held);
    }
}

TEST_F(MouseTest, AReleaseOffTheScreenIsPulledBack) {
    start();
    drag(700, 760); // the clock ends at 1100, 760, partly off the bottom right corner
    EXPECT_EQ(window(), (Rect{949, 749, 75, 19}));
    EXPECT_EQ(numberText(settings().left), "949");
    EXPECT_EQ(numberText(settings().top), "749");
    EXPECT_EQ(text(), "14:05:09");
}

struct StackingCase {
    const char* mode;
    bool top, bottom;
    std::vector<std::string> press, firstMove, secondMove, release;
};

TEST_F(MouseTest, StackingDuringADragFollowsTheMode) {
    const std::string top = "stack top frmHorvane";
    const std::vector<StackingCase> cases{
        {"on top", true, false, {}, {}, {}, {}},
        {"normal", false, false, {top}, {}, {}, {"stack normal frmHorvane"}},
        {"on bottom", false, true, {}, {top}, {}, {"stack bottom frmHorvane"}},
        {"both marks, which the dialog takes for neither",
         true,
         true,
         {top},
         {},
         {},
         {"stack normal frmHorvane"}},
    };
    for (const StackingCase& c : cases) {
        SCOPED_TRACE(c.mode);
        start();
        apply([&c](SetupDialog& s) {
            s.carried.stackingMarks.onTop = c.top;
            s.carried.stackingMarks.onBottom = c.bottom;
        });
        stackCalls();
        clock->mouseDown(MouseButton::Left, 10, 5);
        EXPECT_EQ(stackCalls(), c.press);
        clock->mouseMove(20, 5);
        EXPECT_EQ(stackCalls(), c.firstMove);
        clock->mouseMove(20, 5);
        EXPECT_EQ(stackCalls(), c.secondMove);
        clock->mouseUp(10, 5);
        clock->click();
        EXPECT_EQ(stackCalls(), c.release);
    }
}

TEST_F(MouseTest, InNormalModeEveryPressRaisesTheClockUntilTheRelease) {
    start();
    apply([](SetupDialog& s) { s.carried.stackingMarks.onTop = false; });
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        clock->mouseDown(button, 10, 5);
        EXPECT_EQ(fake.stacking[clock], Stacking::OnTop);
        clock->mouseUp(10, 5);
        EXPECT_EQ(fake.stacking[clock], Stacking::Normal);
        EXPECT_TRUE(fake.shown[clock]);
    }
}

} // namespace
} // namespace horvane
