// The time zone dialog on real widgets: what a user types in its search box reaches the list,
// Enter takes the match, and Escape or the window's close takes nothing.

#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTcpClient.h"
#include "zone/frmTimeZone.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace horvane {
namespace {

TEST(TimeZoneDialogViewTest, TypingFindsAZoneThatEnterTakesAndEscapeOrCloseTakeNothing) {
    const struct {
        const char* what;
        std::function<void(QWidget* window, QLineEdit* search)> user;
        QStringList listed;
        std::optional<std::string> chosen;
    } cases[] = {
        {"Enter after typing",
         [](QWidget*, QLineEdit* search) {
             QTest::keyClicks(search, "KOLK");
             QTest::keyClick(search, Qt::Key_Return);
         },
         {"System time zone", "Asia/Kolkata"},
         "Asia/Kolkata"},
        {"a blank for the underscore",
         [](QWidget*, QLineEdit* search) {
             QTest::keyClicks(search, "lord how");
             QTest::keyClick(search, Qt::Key_Return);
         },
         {"System time zone", "Australia/Lord_Howe"},
         "Australia/Lord_Howe"},
        {"Escape",
         [](QWidget*, QLineEdit* search) {
             QTest::keyClicks(search, "tokyo");
             QTest::keyClick(search, Qt::Key_Escape);
         },
         {"System time zone", "Asia/Tokyo"},
         std::nullopt},
        {"the window's close",
         [](QWidget* window, QLineEdit* search) {
             QTest::keyClicks(search, "tokyo");
             window->close();
         },
         {"System time zone", "Asia/Tokyo"},
         std::nullopt},
    };
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    Form clock{"frmHorvane"};
    clock.style = FormStyle::Borderless;
    clock.innerSize = {75, 19};
    platform.createWindow(clock);
    frmTimeZone dialog{platform};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList listed;
        QTimer::singleShot(0, [&] {
            QWidget* window = platform.widgetOf(dialog);
            auto* search = window ? window->findChild<QLineEdit*>("txtSearch") : nullptr;
            auto* list = window ? window->findChild<QListWidget*>("lstZones") : nullptr;
            if (!search || !list) {
                ADD_FAILURE() << "no search box or list";
                dialog.cmdCancelClick();
                return;
            }
            c.user(window, search);
            for (int row = 0; row < list->count(); ++row) {
                listed.append(list->item(row)->text());
            }
            if (window->isVisible()) {
                ADD_FAILURE() << "still open";
                dialog.cmdCancelClick();
            }
        });
        EXPECT_EQ(dialog.choose("Europe/London", clock, Stacking::Normal), c.chosen);
        EXPECT_EQ(listed, c.listed);
    }
    platform.destroyWindow(clock);
}

} // namespace
} // namespace horvane
