// Message boxes never open inside one another, whatever reaches the program while one shows: a
// box of the same fault joins the one showing, any other waits for it and shows after it.

#include "platform/qt/widgets/MessageBoxTurns.h"
#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace horvane {
namespace {

class MessageBoxTurnsTest : public ::testing::Test {
protected:
    MessageBoxTurnsTest() {
        clock.style = FormStyle::Borderless;
        clock.innerSize = {75, 19};
        platform.createWindow(clock);
        platform.showWindow(clock);
        // The user reads each box and presses OK, seeing every box open at that moment.
        QObject::connect(&user, &QTimer::timeout, [this] {
            QStringList shown;
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget* window : windows) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    shown << box->text();
                }
            }
            if (shown.isEmpty()) {
                return;
            }
            mostAtOnce = std::max(mostAtOnce, shown.size());
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                closedInTurn << box->text();
                box->hide();
            }
        });
        user.setInterval(1);
    }

    Form clock{"clock"};
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    QTimer user;
    qsizetype mostAtOnce = 0;
    QStringList closedInTurn;
};

// What comes while a box shows, as a flood of commands over the bus or a program writing refused
// values again and again would bring it, returns at once and opens nothing inside the box.
TEST_F(MessageBoxTurnsTest, WhatComesWhileABoxShowsNeverOpensABoxInsideIt) {
    const std::string full = "No more clocks can be added.";
    const std::string refused = "These settings files were not applied:\na.ini: Opacity.";
    bool floodReturned = false;
    QTimer::singleShot(0, [&] {
        user.start();
        for (int i = 0; i < 200; ++i) {
            platform.messageBox(full, MessageIcon::Error, "Error...");
        }
        platform.messageBox(refused, MessageIcon::Warning, "Horvane");
        platform.messageBox("These settings files were not applied:\nb.ini: Border.",
                            MessageIcon::Warning, "Horvane");
        platform.messageBox(refused, MessageIcon::Warning, "Horvane");
        floodReturned = closedInTurn.isEmpty();
    });
    platform.messageBox(full, MessageIcon::Error, "Error...");

    EXPECT_TRUE(floodReturned) << "each request came back before the user closed a box";
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(closedInTurn,
              (QStringList{QString::fromStdString(full),
                           QStringLiteral("These settings files were not applied:\na.ini: "
                                          "Opacity.\nb.ini: Border.")}));
    EXPECT_FALSE(platform.inModalLoop());
}

// A box the user's own work opens over a dialog shows there, even while a box waits beneath
// the dialog.
TEST_F(MessageBoxTurnsTest, ABoxOverADialogOpenedAboveABoxShowsAtOnce) {
    Form dialog{"dialog"};
    platform.createWindow(dialog);
    QTimer::singleShot(0, [&] {
        user.start();
        QTimer::singleShot(0, [&] {
            platform.messageBox("Invalid Clock width and/or height!", MessageIcon::Error,
                                "Error...");
            platform.hideWindow(dialog);
        });
        platform.showModal(dialog, clock);
    });
    platform.messageBox("No more clocks can be added.", MessageIcon::Error, "Error...");
    // The dialog's box came first, while the first box stayed open beneath the dialog.
    EXPECT_EQ(closedInTurn, (QStringList{QStringLiteral("Invalid Clock width and/or height!"),
                                         QStringLiteral("No more clocks can be added.")}));
    platform.destroyWindow(dialog);
}

TEST(MessageBoxText, AJoinedBoxKeepsItsFirstLineAndTheLatestDetails) {
    QString shown = QStringLiteral("Not applied:");
    for (int i = 0; i < 100; ++i) {
        shown = MessageBoxTurns::joined(shown, QStringLiteral("Not applied:\nfile %1").arg(i));
    }
    const QStringList lines = shown.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.front(), QStringLiteral("Not applied:"));
    EXPECT_EQ(lines.back(), QStringLiteral("file 99"));
}

} // namespace
} // namespace horvane
