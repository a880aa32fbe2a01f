#include "platform/qt/FormView.h"

#include "settings/SetupControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace horvane {
namespace {

template <typename W> W* widgetNamed(FormView& view, const char* name) {
    return view.window()->findChild<W*>(QString::fromLatin1(name));
}

TEST(FormViewTest, ValuesWrittenByTheProgramShowInTheWidgets) {
    SetupControls setup;
    FormView view(setup, nullptr);
    EXPECT_EQ(view.window()->objectName(), "frmSetup");
    auto* width = widgetNamed<QLineEdit>(view, "txtClkWidth");
    auto* year = widgetNamed<QCheckBox>(view, "chkDateYear");
    ASSERT_TRUE(width && year);
    EXPECT_EQ(width->text(), "75");

    setup.txtClkWidth.setText("120");
    setup.chkDateYear.setValue(2);
    setup.txtClkWidth.setEnabled(false);
    EXPECT_EQ(width->text(), "120");
    EXPECT_EQ(year->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(width->isEnabled());
}

TEST(FormViewTest, UserEditsAreTheControlsValueAtOnce) {
    SetupControls setup;
    FormView view(setup, nullptr);
    view.window()->show();
    auto* bmt = widgetNamed<QLineEdit>(view, "txtBMTTime");
    auto* seconds = widgetNamed<QCheckBox>(view, "chkTimeSeconds");
    ASSERT_TRUE(bmt && seconds);

    bmt->selectAll();
    QTest::keyClicks(bmt, "5");
    EXPECT_EQ(setup.txtBMTTime.text(), "5");
    QTest::keyClicks(bmt, "1234"); // typing stops at the box's limit of three
    EXPECT_EQ(setup.txtBMTTime.text(), "512");

    seconds->click();
    EXPECT_EQ(setup.chkTimeSeconds.value(), 0);
}

// The typing limit is the user's: a value the program sets (the layout reset after a refused
// border writes "29.5" into a three-character box) shows whole and stays editable.
TEST(FormViewTest, TextSetByTheProgramIsShownWholeBeyondTheTypingLimit) {
    SetupControls setup;
    FormView view(setup, nullptr);
    view.window()->show();
    auto* border = widgetNamed<QLineEdit>(view, "txtClkBorder");
    ASSERT_TRUE(border);
    setup.txtClkBorder.setText("29.5");
    EXPECT_EQ(border->text(), "29.5");

    border->setFocus();
    border->end(false);
    QTest::keyClicks(border, "7"); // longer still: refused
    EXPECT_EQ(setup.txtClkBorder.text(), "29.5");
    QTest::keyClick(border, Qt::Key_Backspace); // shortening is allowed
    EXPECT_EQ(setup.txtClkBorder.text(), "29.");
}

// How much darker than its background a widget is drawn: the sum over its pixels of how far
// each lies below the lightest one. Small text is drawn smoothed, never in its exact colour.
long darknessOf(QWidget* w) {
    const QImage image = w->grab().toImage();
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        }
    }
    long darkness = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            darkness += lightest - qGray(image.pixel(x, y));
        }
    }
    return darkness;
}

// A box the user cannot change (AutoSize greys the width) is drawn greyed, on the dialog's
// own background, not like one that takes typing.
TEST(FormViewTest, ADisabledTextBoxIsDrawnInTheDisabledPalette) {
    SetupControls setup;
    FormView view(setup, nullptr);
    view.window()->show();
    auto* width = widgetNamed<QLineEdit>(view, "txtClkWidth");
    ASSERT_TRUE(width);
    EXPECT_NE(width->palette().color(QPalette::Disabled, QPalette::Text),
              width->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(width->palette().color(QPalette::Disabled, QPalette::Base),
              width->palette().color(QPalette::Active, QPalette::Base));
    const long enabled = darknessOf(width);

    setup.chkClkAutoSize.setValue(1);
    setup.txtClkWidth.setEnabled(false);
    EXPECT_LT(darknessOf(width) * 4, enabled * 3); // clearly lighter: greyed
}

TEST(FormViewTest, ClickingAToggleLabelRunsItsHandler) {
    SetupControls setup;
    FormView view(setup, nullptr);
    view.window()->show();
    int clicks = 0;
    setup.lblDTOrder.onClick = [&] { ++clicks; };
    auto* label = widgetNamed<QLabel>(view, "lblDTOrder");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Date     Time");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace horvane
