// Each clock has a stacking of its own: a clock sent to the bottom becomes a widget of the
// desktop (the kind window managers keep through "show desktop") whatever the other clocks are,
// and one lifted from the bottom becomes an ordinary tool window again, alone.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace horvane {
namespace {

class ClockStackingTest : public ::testing::Test {
protected:
    ClockStackingTest() {
        for (Form& clock : clocks) {
            clock.style = FormStyle::Borderless;
            clock.innerSize = {75, 19};
        }
    }

    void show(Form& clock) {
        platform.createWindow(clock);
        platform.setStacking(clock, Stacking::OnTop);
        platform.showWindow(clock);
    }

    // The window kind Qt gives the window manager: set to a dock for a widget of the desktop.
    bool onDesktop(const Form& clock) const {
        const QWindow* handle = platform.widgetOf(clock)->windowHandle();
        return handle != nullptr && handle->property("_q_xcb_wm_window_type").isValid();
    }

    // The forms outlive the platform, whose windows show them.
    std::array<Form, 3> clocks{Form{"first"}, Form{"second"}, Form{"third"}};
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
};

TEST_F(ClockStackingTest, EveryClockSentToTheBottomGoesOnTheDesktop) {
    Form& first = clocks[0];
    Form& second = clocks[1];
    show(first);
    show(second);

    platform.setStacking(first, Stacking::OnBottom);
    platform.setStacking(second, Stacking::OnBottom);
    EXPECT_TRUE(onDesktop(first));
    EXPECT_TRUE(onDesktop(second));

    // A clock created while others are on the desktop starts as its own stacking says.
    Form& third = clocks[2];
    show(third);
    EXPECT_FALSE(onDesktop(third));

    platform.setStacking(first, Stacking::Normal);
    EXPECT_FALSE(onDesktop(first));
    EXPECT_TRUE(onDesktop(second));
}

} // namespace
} // namespace horvane
