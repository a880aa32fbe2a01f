// The icon that stands for a clock that lets clicks through in the desktop's system tray: there
// while the clock lets clicks through, and named in its tooltip by the clock's caption and its
// window's title as they change, so that several clocks' icons are told apart.

#include "platform/qt/widgets/ClockDesktopWindow.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace horvane {
namespace {

TEST(TrayIconTest, TheIconNamesItsClockByCaptionAndTitleAsTheyChange) {
    Form clock("clock");
    clock.style = FormStyle::Borderless;
    clock.innerSize = {75, 19};
    clock.setTitle("Horvane");
    ClockDesktopWindow view(clock);
    const auto icon = [&view] { return view.findChild<QSystemTrayIcon*>(); };
    WindowLook look;
    view.setLook(look);
    EXPECT_EQ(icon(), nullptr);

    const struct {
        const char* caption;
        const char* title;
        const char* toolTip;
    } cases[] = {
        {"", "Horvane", "Horvane"},
        {"Tokyo", "Horvane", "Tokyo - Horvane"},
        {"Tokyo", "Horvane - b.ini", "Tokyo - Horvane - b.ini"},
        {"S\xC3\xA3o Paulo", "Horvane - b.ini", "S\xC3\xA3o Paulo - Horvane - b.ini"},
        {"", "Horvane - c.ini", "Horvane - c.ini"},
    };
    look.clickThrough = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolTip);
        // The title changes without a new look, and a new look leaves the title be.
        clock.setTitle(c.title);
        look.caption = c.caption;
        view.setLook(look);

        ASSERT_NE(icon(), nullptr);
        EXPECT_EQ(icon()->toolTip().toStdString(), c.toolTip);
    }
    clock.setTitle("Horvane - d.ini");
    EXPECT_EQ(icon()->toolTip().toStdString(), "Horvane - d.ini");

    look.clickThrough = false;
    view.setLook(look);
    EXPECT_EQ(icon(), nullptr);
}

} // namespace
} // namespace horvane
