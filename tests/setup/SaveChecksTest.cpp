// Save in the setup dialog writes only settings the clock's next start takes: what that start
// would refuse, Save refuses with the messages Close gives, and the file stays as it was.

#include "clock/ClockFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace horvane {
namespace {

using SaveChecksTest = ClockFixture;

// Every case starts from the same stored file, types into the dialog and clicks Save, then types
// the same thing again through apply; the messages from both runs must match, whether there are
// none or several.
TEST_F(SaveChecksTest, SaveRefusesWhatTheNextStartWouldRefuseAsCloseDoes) {
    // The file each case starts from; a refused case must leave it exactly like this.
    const std::string stored = "[Window]\nOpacity=70\n";
    const struct {
        const char* name;
        std::function<void(SetupDialog&)> type;
        // Whether the typing must draw messages and leave the file untouched.
        bool refused;
    } cases[] = {
        {"an opacity of 5", [](SetupDialog& s) { s.txtOpacity.setText("5"); }, true},
        {"an opacity of 10", [](SetupDialog& s) { s.txtOpacity.setText("10"); }, false},
        {"a width within the border", [](SetupDialog& s) { s.txtClkWidth.setText("2"); }, true},
        {"a negative border", [](SetupDialog& s) { s.txtClkBorder.setText("-1"); }, true},
        {"more than twice the desktop", [](SetupDialog& s) { s.txtClkWidth.setText("2049"); },
         true},
        {"neither date nor time",
         [](SetupDialog& s) {
             // Both display boxes are cleared, so neither the date nor the time would show.
             s.chkDateDisplay.setValue(CheckState::unchecked);
             s.chkTimeDisplay.setValue(CheckState::unchecked);
         },
         true},
        {"a BMT offset out of range", [](SetupDialog& s) { s.txtBMTTime.setText("13"); }, true},
        {"an opacity and a size at once",
         [](SetupDialog& s) {
             // Two faults at once: the message lists are compared as whole vectors, so their order
             // must match as well.
             s.txtOpacity.setText("5");
             s.txtClkHeight.setText("");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten for each case, so a save from an earlier case does not carry over.
        writeSettings(stored);
        start();
        // Messages from start are dropped, so only Save's messages are compared.
        fake.messages.clear();

        setup().show(settings());
        c.type(setup());
        setup().cmdSave.onClick();
        // The messages are copied before clearing, so Save's list and the second run's list are
        // kept apart.
        const std::vector<ShownMessage> saveTold = fake.messages;
        fake.messages.clear();
        apply(c.type);
        const std::vector<ShownMessage> closeTold = fake.messages;

        EXPECT_EQ(saveTold, closeTold);
        EXPECT_EQ(saveTold.empty(), !c.refused);
        // On failure the file's contents are printed.
        EXPECT_EQ(get("settings.ini") == stored, c.refused) << get("settings.ini");
        fake.messages.clear();
        // A restart must show nothing either way: a save wrote a file the start takes, and a
        // refusal left the stored one.
        start();
        EXPECT_EQ(fake.messages, std::vector<ShownMessage>{}) << "the next start takes the file";
    }
}

} // namespace
} // namespace horvane
