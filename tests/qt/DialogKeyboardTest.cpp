// The dialogs as a user without a mouse, or with a screen reader, meets them: Tab reaches every
// control that sets something, in the order the dialog reads, each named by its own caption, and
// the labels that act as buttons act on Space and Enter as buttons do.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/ClockDesktopWindow.h"
#include "platform/qt/widgets/DialogWindow.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "settings/SettingsPlace.h"
#include "setup/SetupControls.h"
#include "timesync/TimeServerDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace horvane {
namespace {

using Reached = std::vector<std::pair<std::string, std::string>>; // control, name read

std::string nameRead(QWidget* w) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
    return reader ? reader->text(QAccessible::Name).toStdString() : "(none)";
}

// Shows the window, puts the focus on its first control and presses Tab until the focus is back
// there: the controls it reached with the names a screen reader reads for them.
Reached tabRound(FormWindow& view, const char* first) {
    QWidget* window = view.window();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* start = window->findChild<QWidget*>(QString::fromLatin1(first));
    if (!start) {
        return {};
    }
    start->setFocus();
    Reached reached;
    QWidget* at = start;
    do {
        reached.emplace_back(at->objectName().toStdString(), nameRead(at));
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    } while (at && at != start && reached.size() < 60);
    return reached;
}

// The setup dialog with a click counted on each control that acts on one, as the dialog's own
// handlers would act.
class SetupKeyboardTest : public ::testing::Test {
protected:
    SetupKeyboardTest() {
        std::vector<Control*> counted = labelButtons();
        counted.push_back(&setup.cmdClose);
        for (Control* c : counted) {
            c->onClick = [this, c] { ++clicks[c->name()]; };
        }
        view = std::make_unique<DialogWindow>(setup, nullptr);
    }
    QWidget* widgetOf(const Control& control) const {
        return view->window()->findChild<QWidget*>(QString::fromStdString(control.name()));
    }
    // The labels that act as buttons: every one the dialog has.
    std::vector<Control*> labelButtons() {
        return {&setup.lblDateLS[0], &setup.lblDateLS[1], &setup.lblDateLS[2], &setup.lblTextAlign,
                &setup.lblDTOrder,   &setup.lblBGColor,   &setup.lblBdrColor,  &setup.lblTextColor,
                &setup.imgBGImage,   &setup.lblTextFont};
    }

    SetupControls setup;
    std::map<std::string, int> clicks;
    std::unique_ptr<DialogWindow> view; // made once the handlers are in place, as the dialog is
};

// Row by row in each group, the groups as they read: the buttons along the top, Layout, Settings
// (its left column with each date part's SHORT/LONG beside it, then its right column), Cosmetics
// (its left column, the picture on the right, the font along the foot) and Window. The Day and
// Month boxes are always ticked and greyed, so Tab passes them by. A label that shows a setting's
// value is read as the setting and the value.
TEST_F(SetupKeyboardTest, TabReachesEveryControlInTheOrderTheDialogReadsEachByItsOwnCaption) {
    const Reached expected{
        {"cmdClose", "Close"},
        {"cmdSave", "Save"},
        {"cmdReset", "Reset"},
        {"cmdLoad", "Load"},
        {"txtClkWidth", "Clock Width"},
        {"txtClkHeight", "Clock Height"},
        {"txtClkXPos", "X Position"},
        {"txtClkYPos", "Y Position"},
        {"txtClkBorder", "Clock Border"},
        {"chkDateDisplay", "Date Display"},
        {"lblDateLS0", "Day: SHORT"},
        {"lblDateLS1", "Month: SHORT"},
        {"chkDateYear", "Year"},
        {"lblDateLS2", "Year: SHORT"},
        {"txtBMTTime", "BMT Time"},
        {"chkTimeDisplay", "Time Display"},
        {"chkTimeSeconds", "Seconds"},
        {"chkTimeMinutes", "Minutes"},
        {"chkTimeHours", "Hours"},
        {"chkClkDragging", "Clock is Moveable"},
        {"chkClkAutoSize", "AutoSize Clock"},
        {"lblTextAlign", "Text Alignment: Center"},
        {"lblDTOrder", "Date/Time Order: Date Time"},
        {"lblBGColor", "Background Color"},
        {"lblBdrColor", "Border Color"},
        {"lblTextColor", "Text Color"},
        {"cmdClearBG", "Clear Background"},
        {"imgBGImage", "Background Image"},
        {"txtImageX", "Image Width"},
        {"txtImageY", "Image Height"},
        {"lblTextFont", "Date & Time Font Style"},
        {"chkSeeThrough", "See-through"},
        {"chkShadow", "Shadow"},
        {"txtOpacity", "Opacity in percent"},
        {"chkClickThrough", "Click-through"},
        {"txtCaption", "Caption"},
    };
    EXPECT_EQ(tabRound(*view, "cmdClose"), expected);
}

// What a label shows is read with it as it changes: a click on the alignment reads the new one.
TEST_F(SetupKeyboardTest, ALabelButtonIsReadWithTheValueItShowsNow) {
    setup.lblDateLS[1].setTag("1");
    SetupControls::showDateLS(setup.lblDateLS[1]);
    setup.lblTextAlign.setAlignment(Alignment::Right);
    SetupControls::showTextAlign(setup.lblTextAlign);
    EXPECT_EQ(nameRead(widgetOf(setup.lblDateLS[1])), "Month: LONG");
    EXPECT_EQ(nameRead(widgetOf(setup.lblTextAlign)), "Text Alignment: Right");
}

// Space, Return and the keypad's Enter each press the label once, as they press a button, and
// Enter does not go on to close the dialog through its default button. A screen reader presses
// it through its button action; the focus shows as a frame drawn over the label.
TEST_F(SetupKeyboardTest, LabelsThatActAsButtonsArePressedByKeysAndByAScreenReader) {
    QWidget* window = view->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The user goes by the keyboard: the style shows where the focus is from the first Tab on.
    QTest::keyClick(widgetOf(setup.cmdClose), Qt::Key_Tab);
    for (Control* c : labelButtons()) {
        SCOPED_TRACE(c->name());
        QWidget* w = widgetOf(*c);
        ASSERT_NE(w, nullptr);
        widgetOf(setup.cmdSave)->setFocus();
        const QImage unfocused = w->grab().toImage();
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        EXPECT_NE(w->grab().toImage(), unfocused);

        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(w, key);
        }
        EXPECT_EQ(clicks[c->name()], 3);

        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), QAccessible::Button);
        QAccessibleActionInterface* actions = reader->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicks[c->name()], 4);
    }
    EXPECT_EQ(clicks["cmdClose"], 0);
}

// A mouse user who clicks a colour or the picture (or presses another button of the mouse on
// one) and then presses Enter closes the dialog, as before: a click leaves the keyboard's focus
// where it was, and only Tab brings it to a label.
TEST_F(SetupKeyboardTest, AClickOnALabelButtonLeavesTheFocusWhereItWas) {
    QWidget* window = view->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (Control* c : labelButtons()) {
        SCOPED_TRACE(c->name());
        QWidget* close = widgetOf(setup.cmdClose);
        close->setFocus();
        QWidget* w = widgetOf(*c);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::BackButton}) {
            QTest::mouseClick(w, button, {}, w->rect().center());
        }
        EXPECT_EQ(QApplication::focusWidget(), close);
    }
}

// A borderless window with one text that acts on a click, as the clock is.
class ClockLikeForm : public Form {
public:
    ClockLikeForm() : Form("frmClockLike") {
        style = FormStyle::Borderless;
        text.setPlace({0, 0, 120, 40});
        text.setCaption("12:00:00");
        text.onClick = [] {};
        add(text);
    }
    Label text{"lblText"};
};

// The clock keeps the focus off its text: it takes neither keys nor the desktop's focus.
TEST(ClockKeyboardTest, TheClocksTextTakesNoFocus) {
    ClockLikeForm form;
    ClockDesktopWindow view(form);
    auto* text = view.window()->findChild<QWidget*>(QStringLiteral("lblText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(QAccessible::queryAccessibleInterface(text)->role(), QAccessible::Button);
}

// The time server dialog: its buttons, the server list's address, then row by row, each box
// named by the caption on its left.
TEST(TimeServerKeyboardTest, TabReachesEveryControlInTheOrderTheDialogReadsEachByItsOwnCaption) {
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    SettingsPlace place;
    TimeServerDialog ntp{platform, place};
    DialogWindow view{ntp, nullptr};
    const Reached expected{
        {"cmdClose", "Close"},
        {"cmdCancel", "Cancel"},
        {"textNTPInfo", "Get a list of servers at"},
        {"txtNTPServer", "NTP Server"},
        {"txtNTPPort", "NTP Port"},
        {"chkSetDate", "Set Date"},
        {"txtMaxDelta", "Max Delta"},
        {"chkSetTime", "Set Time"},
        {"chkMaxDeltaWarn", "Warn me if Delta is above maximum."},
        {"chkClockSetNotify", "Notify me when clock has been set."},
    };
    EXPECT_EQ(tabRound(view, "cmdClose"), expected);
}

} // namespace
} // namespace horvane
