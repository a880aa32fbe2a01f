#include "platform/qt/FormView.h"

#include "settings/SetupControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace horvane {
namespace {

template <typename W> W* widgetNamed(FormView& view, const Control& control) {
    // A control's widget sits at its place and carries its tooltip.
    const auto children = view.window()->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->toolTip() == QString::fromStdString(control.tooltip) && qobject_cast<W*>(w) &&
            w->geometry().topLeft() == QPoint(static_cast<int>(control.place().left),
                                              static_cast<int>(control.place().top))) {
            return qobject_cast<W*>(w);
        }
    }
    return nullptr;
}

TEST(FormViewTest, ValuesWrittenByTheProgramShowInTheWidgets) {
    SetupControls setup;
    FormView view(setup, nullptr);
    auto* width = widgetNamed<QLineEdit>(view, setup.txtClkWidth);
    auto* year = widgetNamed<QCheckBox>(view, setup.chkDateYear);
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
    auto* bmt = widgetNamed<QLineEdit>(view, setup.txtBMTTime);
    auto* seconds = widgetNamed<QCheckBox>(view, setup.chkTimeSeconds);
    ASSERT_TRUE(bmt && seconds);

    bmt->selectAll();
    QTest::keyClicks(bmt, "5");
    EXPECT_EQ(setup.txtBMTTime.text(), "5");
    QTest::keyClicks(bmt, "1234"); // typing stops at the box's limit of three
    EXPECT_EQ(setup.txtBMTTime.text(), "512");

    seconds->click();
    EXPECT_EQ(setup.chkTimeSeconds.value(), 0);
}

TEST(FormViewTest, ClickingAToggleLabelRunsItsHandler) {
    SetupControls setup;
    FormView view(setup, nullptr);
    view.window()->show();
    int clicks = 0;
    setup.lblDTOrder.onClick = [&] { ++clicks; };
    QWidget* label = nullptr;
    for (QLabel* l : view.window()->findChildren<QLabel*>()) {
        if (l->text() == "Date     Time") {
            label = l;
        }
    }
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace horvane
