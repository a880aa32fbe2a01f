// The about box shown from the popup menu: modal over the clock, topmost only with "Always On
// Top", naming the program's version, and destroyed when it is closed by its button or its close
// box.

#include "about/AboutBox.h"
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
    Calls showAbout(std::function<void(AboutBox&)> inside) {
        fake.calls.clear();
        fake.chooseMenuItem = [](Form& menu) { return &static_cast<ClockMenu&>(menu).mnuAbout; };
        fake.whileModal = [&inside](Form& dialog) {
            auto* about = dynamic_cast<AboutBox*>(&dialog);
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
        change([&c](ClockSettings& s) {
            s.stackingMarks = StackingMarks::of(c.top ? Stacking::OnTop : Stacking::OnBottom);
        });
        std::string version;
        std::string note;

        const Calls calls = showAbout([&version, &note, &c](AboutBox& about) {
            version = about.lblAboutVer.caption();
            note = about.lblAbout.caption();
            if (c.closeBox) {
                about.closeBoxClicked();
            } else {
                about.cmdClose.onClick();
            }
        });

        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(version, "Horvane v1.00");
        EXPECT_NE(note.find(" for bug reports. Other than that, you can let me know how much "
                            "you like this. "),
                  std::string::npos)
            << note;
    }
}

} // namespace
} // namespace horvane
