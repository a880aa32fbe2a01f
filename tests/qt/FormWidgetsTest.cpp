#include "platform/qt/widgets/ClockDesktopWindow.h"
#include "platform/qt/widgets/DialogWindow.h"

#include "setup/SetupControls.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace horvane {
namespace {

template <typename W> W* widgetNamed(FormWindow& view, const char* name) {
    return view.window()->findChild<W*>(QString::fromLatin1(name));
}

Control* controlNamed(const Form& form, const std::string& name) {
    for (Control* c : form.controls()) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

TEST(FormWidgetsTest, ValuesWrittenByTheProgramShowInTheWidgets) {
    SetupControls setup;
    DialogWindow view(setup, nullptr);
    EXPECT_EQ(view.window()->objectName(), "frmSetup");
    auto* width = widgetNamed<QLineEdit>(view, "txtClkWidth");
    auto* year = widgetNamed<QCheckBox>(view, "chkDateYear");
    ASSERT_TRUE(width && year);
    EXPECT_EQ(width->text(), "75");
    // An empty BMT offset is automatic, and the box says so.
    auto* bmt = widgetNamed<QLineEdit>(view, "txtBMTTime");
    ASSERT_TRUE(bmt);
    EXPECT_EQ(bmt->text(), "");
    EXPECT_EQ(bmt->placeholderText(), "auto");

    setup.txtClkWidth.setText("120");
    setup.chkDateYear.setValue(2);
    setup.txtClkWidth.setEnabled(false);
    EXPECT_EQ(width->text(), "120");
    EXPECT_EQ(year->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(width->isEnabled());
}

TEST(FormWidgetsTest, UserEditsAreTheControlsValueAtOnce) {
    SetupControls setup;
    DialogWindow view(setup, nullptr);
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

    // Every box stops at its own limit: the opacity's three digits, the caption's 64 characters.
    const struct {
        const char* box;
        QString typed;
        std::string kept;
    } typing[] = {
        {"txtOpacity", QStringLiteral("1000"), "100"},
        {"txtCaption", QString(70, QLatin1Char('c')), std::string(64, 'c')},
    };
    for (const auto& t : typing) {
        SCOPED_TRACE(t.box);
        auto* box = widgetNamed<QLineEdit>(view, t.box);
        ASSERT_TRUE(box);
        box->selectAll();
        QTest::keyClicks(box, t.typed);
        EXPECT_EQ(box->text().toStdString(), t.kept);
        EXPECT_EQ(static_cast<TextBox*>(controlNamed(setup, t.box))->text(), t.kept);
    }
}

// Tab walks the window's group as it reads, left to right and row by row; it is the last group,
// so Tab then goes round to Close.
TEST(FormWidgetsTest, TabWalksTheWindowGroupAsItReads) {
    SetupControls setup;
    DialogWindow view(setup, nullptr);
    view.window()->show();
    view.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
    widgetNamed<QWidget>(view, "chkSeeThrough")->setFocus();
    std::vector<std::string> walked;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"chkShadow", "txtOpacity", "chkClickThrough",
                                                "txtCaption", "cmdClose"}));
}

// The typing limit is the user's: a value the program sets (the layout reset after a refused
// border writes "29.5" into a three-character box) shows whole and stays editable.
TEST(FormWidgetsTest, TextSetByTheProgramIsShownWholeBeyondTheTypingLimit) {
    SetupControls setup;
    DialogWindow view(setup, nullptr);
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
TEST(FormWidgetsTest, ADisabledTextBoxIsDrawnInTheDisabledPalette) {
    SetupControls setup;
    DialogWindow view(setup, nullptr);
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

TEST(FormWidgetsTest, ClickingAToggleLabelRunsItsHandler) {
    SetupControls setup;
    DialogWindow view(setup, nullptr);
    view.window()->show();
    int clicks = 0;
    setup.lblDTOrder.onClick = [&] { ++clicks; };
    auto* label = widgetNamed<QLabel>(view, "lblDTOrder");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Date     Time");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// A borderless window with one text, as the clock is.
class TextForm : public Form {
public:
    TextForm() : Form("frmText") {
        style = FormStyle::Borderless;
        text.setPlace({0, 0, 120, 40});
        add(text);
    }
    Label text{"lblText"};
};

// A screen reader reads the name the program gave, exactly as given (a line break is one), and
// the label's own text when the program gave none.
TEST(FormWidgetsTest, AScreenReaderReadsTheNameTheProgramGave) {
    TextForm form;
    ClockDesktopWindow view(form);
    view.window()->show();
    auto* label = widgetNamed<QLabel>(view, "lblText");
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(read, nullptr);

    form.text.setCaption("Tom & Jerry");
    form.text.setAccessibleName("12:00 & 12:01\r\n31.12.99");
    EXPECT_EQ(read->text(QAccessible::Name), "12:00 & 12:01\n31.12.99");
    form.text.setAccessibleName("");
    EXPECT_EQ(read->text(QAccessible::Name), "Tom & Jerry");
}

// A dialog that picks one of many texts: a search box above a list, and an OK button that is
// the default, as the dialogs that follow typing have.
class PickerForm : public Form {
public:
    PickerForm() : Form("frmPicker") {
        innerSize = {220, 200};
        search.setPlace({8, 8, 204, 20});
        items.setPlace({8, 34, 204, 120});
        ok.setPlace({8, 164, 80, 24});
        ok.setCaption("OK");
        ok.isDefault = true;
        add(search);
        add(items);
        add(ok);
    }
    TextBox search{"txtSearch"};
    ListBox items{"lstItems"};
    Button ok{"cmdOK"};
};

// A double click as a window system delivers it: press, release, double click, release.
// QTest's own double click on Qt 6.4 never reaches a widget's double-click handler.
void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

struct Counts {
    int changes = 0;
    int selections = 0;
    int activations = 0;
    int okClicks = 0;
};

class FormWidgetsPickerTest : public ::testing::Test {
protected:
    FormWidgetsPickerTest() {
        form.search.onChange = [this] { ++counts.changes; };
        form.items.onSelectionChange = [this] { ++counts.selections; };
        form.items.onActivate = [this] { ++counts.activations; };
        form.ok.onClick = [this] { ++counts.okClicks; };
        form.items.setItems({"Africa/Abidjan", "Asia/Kolkata", "Europe/London"});
        view.window()->show();
        search = widgetNamed<QLineEdit>(view, "txtSearch");
        list = widgetNamed<QListWidget>(view, "lstItems");
    }
    QPoint itemCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }
    int selectedRow() const {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }

    PickerForm form;
    DialogWindow view{form, nullptr};
    Counts counts;
    QLineEdit* search = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(FormWidgetsPickerTest, TheProgramsItemsAndSelectionShowWithoutRunningTheUsersHandlers) {
    ASSERT_TRUE(search && list);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Asia/Kolkata");
    EXPECT_EQ(selectedRow(), -1);

    form.items.setSelectedIndex(2);
    EXPECT_EQ(selectedRow(), 2);
    form.items.setItems({"Pacific/Chatham", "UTC"}); // new items drop the selection
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(selectedRow(), -1);
    form.items.setSelectedIndex(1);
    form.items.setSelectedIndex(ListBox::noSelection);
    EXPECT_EQ(selectedRow(), -1);
    form.search.setText("Asia");
    EXPECT_EQ(search->text(), "Asia");

    EXPECT_EQ(counts.selections, 0);
    EXPECT_EQ(counts.changes, 0);
}

TEST_F(FormWidgetsPickerTest, APickByMouseOrKeyIsTheSelectionAndActivatesOnlyWhenAsked) {
    ASSERT_TRUE(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(1));
    EXPECT_EQ(form.items.selectedIndex(), 1);
    EXPECT_EQ(counts.selections, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(1)); // the same again
    EXPECT_EQ(counts.selections, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(form.items.selectedIndex(), 2);
    EXPECT_EQ(counts.selections, 2);
    EXPECT_EQ(counts.activations, 0);

    doubleClick(list->viewport(), itemCentre(0));
    EXPECT_EQ(form.items.selectedIndex(), 0);
    EXPECT_EQ(counts.activations, 1);
    // Enter chooses the selected item once; the dialog's default button does not act as well.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(counts.activations, 2);
    EXPECT_EQ(counts.okClicks, 0);

    // With nothing selected Enter is the dialog's again.
    form.items.setSelectedIndex(ListBox::noSelection);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(counts.activations, 2);
    EXPECT_EQ(counts.okClicks, 1);
}

TEST_F(FormWidgetsPickerTest, TypingRunsTheTextBoxsChangeHandlerAndTheProgramsWritesDoNot) {
    ASSERT_TRUE(search);
    form.search.maxLength = 4;
    search->setFocus();
    QTest::keyClicks(search, "Asi");
    EXPECT_EQ(form.search.text(), "Asi");
    EXPECT_EQ(counts.changes, 3);
    // The handler may write into other controls; they show it at once.
    form.search.onChange = [this] { form.items.setItems({form.search.text()}); };
    QTest::keyClicks(search, "a");
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Asia");

    form.search.onChange = [this] { ++counts.changes; };
    QTest::keyClicks(search, "n"); // past the limit: taken back, no change
    form.search.setText("Europe");
    EXPECT_EQ(search->text(), "Europe");
    EXPECT_EQ(counts.changes, 3);
}

} // namespace
} // namespace horvane
