// The pickers and message boxes that the setup dialog opens belong to it and open over it, not
// over the clock; a message with no dialog open belongs to the clock; a dialog outlives the clock
// it was last shown for.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "setup/SetupControls.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace horvane {
namespace {

class DialogOwnerTest : public ::testing::Test {
protected:
    DialogOwnerTest() {
        clock.style = FormStyle::Borderless;
        clock.innerSize = {75, 19};
        platform.createWindow(clock);
        platform.createWindow(setup);
    }

    // Runs open, which opens a modal window, and returns the owner of that window; closes it.
    QWidget* ownerOfWhat(const std::function<void()>& open) {
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            owner = shown->parentWidget();
            shown->hide();
        });
        open();
        return owner;
    }

    // The forms outlive the platform, whose windows show them.
    Form clock{"clock"};
    SetupControls setup;
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
};

TEST_F(DialogOwnerTest, PickersAndTheirMessagesBelongToTheSetupDialog) {
    const std::vector<std::function<void()>> pickers{
        [this] {
            Colour colour = 0;
            platform.chooseColour(colour);
        },
        [this] {
            FontSpec font{"MS Serif", true, false, 12};
            platform.chooseFont(font);
        },
        [this] {
            FileDialogRequest request{"Browse for Background...", "All Files (*.*)|*.*", 0, ""};
            platform.chooseOpenFile(request);
        },
        [this] {
            platform.messageBox("Invalid Clock width and/or height!", MessageIcon::Error,
                                "Error...");
        },
    };
    std::vector<QWidget*> owners;
    QTimer::singleShot(0, [&] {
        for (const auto& open : pickers) {
            owners.push_back(ownerOfWhat(open));
        }
        platform.hideWindow(setup);
    });
    platform.showModal(setup, clock);
    ASSERT_EQ(owners.size(), pickers.size());
    for (QWidget* owner : owners) {
        EXPECT_EQ(owner, platform.widgetOf(setup));
    }
    // With no dialog open, a message (a time server's) belongs to the clock.
    EXPECT_EQ(ownerOfWhat([this] {
                  platform.messageBox("Server already in use!", MessageIcon::Error, "NTP Error!");
              }),
              platform.widgetOf(clock));
}

// A dialog the clocks share belongs to the clock it was last shown for; when that clock closes,
// the dialog must stay for the others rather than go down with the clock's window.
TEST_F(DialogOwnerTest, ADialogOutlivesTheClockItWasLastShownFor) {
    Form added{"added"};
    added.style = FormStyle::Borderless;
    added.innerSize = {75, 19};
    platform.createWindow(added);
    EXPECT_EQ(ownerOfWhat([&] { platform.showModal(setup, added); }), platform.widgetOf(added));

    platform.destroyWindow(added);
    ASSERT_NE(platform.widgetOf(setup), nullptr);
    EXPECT_EQ(ownerOfWhat([&] { platform.showModal(setup, clock); }), platform.widgetOf(clock));
}

} // namespace
} // namespace horvane
