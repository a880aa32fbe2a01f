// The time zone dialog on real widgets: what a user types in its search box reaches the list,
// the caption box shows the place of the match until the user types there, Enter takes the match
// and the caption, and Escape or the window's close takes nothing.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "zone/ZoneDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace horvane {

// Google Test finds this by argument lookup to print a ZoneChoice, also inside the compared
// optional, as {Asia/Kolkata, "Kolkata"} when an expectation fails.
void PrintTo(const ZoneChoice& choice, std::ostream* out) {
    *out << '{' << choice.timeZone << ", \"" << choice.caption << "\"}";
}

namespace {

// Types text into a box over whatever it holds, as a user who selects all first.
void retype(QLineEdit* box, const QString& text) {
    // Ctrl+A selects the whole text, so the keys that follow replace it instead of adding to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Each case's user acts from a zero-delay timer, which runs only once choose's modal event loop is
// going; choose returns nothing for a cancel.
TEST(TimeZoneDialogViewTest, TypingFindsAZoneThatEnterTakesAndEscapeOrCloseTakeNothing) {
    const struct {
        const char* what;
        std::function<void(QWidget* window, QLineEdit* search, QLineEdit* caption)> user;
        QStringList listed;
        std::optional<ZoneChoice> chosen;
    } cases[] = {
        {"Enter after typing",
         [](QWidget*, QLineEdit* search, QLineEdit* caption) {
             // Upper case still matches, and the caption box shows the place part of the match
             // while the user has not typed there.
             QTest::keyClicks(search, "KOLK");
             EXPECT_EQ(caption->text(), "Kolkata");
             QTest::keyClick(search, Qt::Key_Return);
         },
         {"System time zone", "Asia/Kolkata"},
         ZoneChoice{"Asia/Kolkata", "Kolkata"}},
        {"a blank for the underscore",
         [](QWidget*, QLineEdit* search, QLineEdit*) {
             // A blank matches the underscore, and the caption shows the place with a blank in its
             // place.
             QTest::keyClicks(search, "lord how");
             QTest::keyClick(search, Qt::Key_Return);
         },
         {"System time zone", "Australia/Lord_Howe"},
         ZoneChoice{"Australia/Lord_Howe", "Lord Howe"}},
        {"a caption typed in its box stays when the search moves on",
         [](QWidget*, QLineEdit* search, QLineEdit* caption) {
             QTest::keyClicks(search, "tokyo");
             // A caption the user typed stays, even when the search finds another zone.
             retype(caption, "Home");
             retype(search, "kolk");
             EXPECT_EQ(caption->text(), "Home");
             QTest::keyClick(caption, Qt::Key_Return);
         },
         {"System time zone", "Asia/Kolkata"},
         ZoneChoice{"Asia/Kolkata", "Home"}},
        {"the caption box takes no more than the longest caption",
         [](QWidget*, QLineEdit* search, QLineEdit* caption) {
             QTest::keyClicks(search, "tokyo");
             // Seventy characters go in and 64 are kept.
             retype(caption, QString(70, QLatin1Char('x')));
             QTest::keyClick(caption, Qt::Key_Return);
         },
         {"System time zone", "Asia/Tokyo"},
         ZoneChoice{"Asia/Tokyo", std::string(64, 'x')}},
        {"Escape",
         [](QWidget*, QLineEdit* search, QLineEdit*) {
             QTest::keyClicks(search, "tokyo");
             QTest::keyClick(search, Qt::Key_Escape);
         },
         {"System time zone", "Asia/Tokyo"},
         std::nullopt},
        {"the window's close",
         [](QWidget* window, QLineEdit* search, QLineEdit*) {
             QTest::keyClicks(search, "tokyo");
             // Closing the window counts as Escape.
             window->close();
         },
         {"System time zone", "Asia/Tokyo"},
         std::nullopt},
    };
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    // The clock the dialog opens over, created once for all the cases and destroyed after them.
    Form clock{"frmHorvane"};
    clock.style = FormStyle::Borderless;
    clock.innerSize = {75, 19};
    platform.createWindow(clock);
    ZoneDialog dialog{platform};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList listed;
        QTimer::singleShot(0, [&] {
            QWidget* window = platform.widgetOf(dialog);
            auto* search = window ? window->findChild<QLineEdit*>("txtSearch") : nullptr;
            auto* list = window ? window->findChild<QListWidget*>("lstZones") : nullptr;
            auto* caption = window ? window->findChild<QLineEdit*>("txtCaption") : nullptr;
            // Without these widgets the cancel lets choose return instead of waiting forever.
            if (!search || !list || !caption) {
                ADD_FAILURE() << "no search box, list or caption box";
                dialog.cmdCancelClick();
                return;
            }
            c.user(window, search, caption);
            // The list is read after the user's keys, while the dialog's widgets still exist.
            for (int row = 0; row < list->count(); ++row) {
                listed.append(list->item(row)->text());
            }
            // If the user's keys did not end the dialog, the test fails and cancels it so that
            // choose returns.
            if (window->isVisible()) {
                ADD_FAILURE() << "still open";
                dialog.cmdCancelClick();
            }
        });
        // Every case starts from Europe/London with an empty caption, on the same dialog object.
        EXPECT_EQ(dialog.choose({"Europe/London", ""}, clock, Stacking::Normal), c.chosen);
        EXPECT_EQ(listed, c.listed);
    }
    platform.destroyWindow(clock);
}

} // namespace
} // namespace horvane
