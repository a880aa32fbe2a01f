// The about box: its window as drawn, and its showing from the popup menu, modal over the clock,
// topmost only with "Always On Top", and destroyed when it is closed.

#include "about/frmAbout.h"
#include "clock/ClockFixture.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace horvane {
namespace {

using Calls = std::vector<std::string>;

class AboutTest : public ClockFixture {
protected:
    // Chooses "A&bout" from the clock's popup menu; `inside` runs while the box is shown.
    // Returns the platform calls that concern the about box.
    Calls showAbout(std::function<void(frmAbout&)> inside) {
        fake.calls.clear();
        fake.chooseMenuItem = [](Form& menu) { return &static_cast<frmSetup&>(menu).mnuAbout; };
        fake.whileModal = [&inside](Form& dialog) {
            auto* about = dynamic_cast<frmAbout*>(&dialog);
            ASSERT_NE(about, nullptr) << dialog.name() << " shown instead";
            inside(*about);
        };
        clock->mouseDown(MouseButton::Right, 10, 5);
        clock->mouseUp(10, 5);
        clock->click();
        fake.whileModal = nullptr;
        Calls about;
        std::copy_if(
            fake.calls.begin(), fake.calls.end(), std::back_inserter(about),
            [](const std::string& call) { return call.find("frmAbout") != std::string::npos; });
        return about;
    }
};

TEST_F(AboutTest, TheWindowAsDrawn) {
    start();
    frmAbout about(program);
    about.load();

    EXPECT_EQ(about.title(), "About...");
    EXPECT_EQ(about.style, FormStyle::FixedToolDialog);
    EXPECT_TRUE(about.hasCloseBox);
    EXPECT_EQ(about.innerSize, (Size{175, 122}));
    EXPECT_EQ(about.backColour(), 0xC0C0C0);
    const struct {
        const Control& control;
        Rect place;
    } places[] = {
        {about.lblAboutVer, {-1, 0, 177, 17}},
        {about.lblAbout, {-1, 17, 177, 84}},
        {about.cmdClose, {1, 102, 173, 20}},
    };
    for (const auto& p : places) {
        EXPECT_EQ(p.control.place(), p.place) << p.control.name();
    }
    EXPECT_EQ(about.lblAboutVer.caption(), "Horvane v1.00");
    EXPECT_EQ(about.lblAboutVer.alignment(), Alignment::Center);
    EXPECT_EQ(about.lblAboutVer.foreColour(), 0x000000);
    EXPECT_EQ(about.lblAbout.foreColour(), 0x000080);
    EXPECT_EQ(about.lblAbout.caption().rfind("Here's a classic little app for all of ya to "
                                             "enjoy. Hrmph, you can reach me at ",
                                             0),
              0u);
    EXPECT_NE(about.lblAbout.caption().find(" for bug reports. Other then that, you can let me "
                                            "know how much you like this. "),
              std::string::npos);
    EXPECT_EQ(about.cmdClose.caption(), "Get me out of here already!");
    EXPECT_EQ(about.cmdClose.font().name, "Times New Roman");
}

TEST_F(AboutTest, ShownModallyOverTheClockTopmostOnlyWithAlwaysOnTopAndDestroyedWhenClosed) {
    const Calls topmost{"create frmAbout", "stack top frmAbout", "modal frmAbout owner frmHorvane",
                        "hide frmAbout",   "modal end frmAbout", "destroy frmAbout"};
    const Calls ordinary{"create frmAbout", "modal frmAbout owner frmHorvane", "hide frmAbout",
                         "modal end frmAbout", "destroy frmAbout"};
    const struct {
        bool top;
        bool closeBox; // closed from the title bar rather than with the button
        const Calls& calls;
    } cases[] = {
        {true, false, topmost},
        {false, false, ordinary},
        {false, true, ordinary},
        {true, true, topmost},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.top ? "on top" : "on bottom") +
                     (c.closeBox ? ", close box" : ", button"));
        setup().mnuAlwaysOnTop.setChecked(c.top);
        setup().mnuAlwaysOnBottom.setChecked(!c.top);
        std::string version;

        const Calls calls = showAbout([&version, &c](frmAbout& about) {
            version = about.lblAboutVer.caption();
            if (c.closeBox) {
                about.closeBoxClicked();
            } else {
                about.cmdClose.onClick();
            }
        });

        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(version, "Horvane v1.00");
    }
}

} // namespace
} // namespace horvane
