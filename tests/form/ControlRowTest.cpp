/*
 * Tests that a form builds its controls from a constant table of rows. RowsForm declares its own
 * controls as members, and its constructor hands the table to addRows; this works because members
 * are initialised before the constructor body runs, so each row's formControl pointer finds a
 * built control. Rows without a control, a named caption and a line row, become controls the form
 * makes itself, and the tests reach them only by index through controls().
 */
#include "form/Form.h"

// A form built from a table of rows: its own controls and the captions and lines it makes, in
// the rows' order, each in the frame above it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane {
namespace {

class RowsForm : public Form {
public:
    RowsForm();
    Button cmdGo{"cmdGo"};
    Frame fraOne{"fraOne"};
    TextBox txtName{"txtName"};
    Frame fraTwo{"fraTwo"};
    CheckBox chkOn{"chkOn"};
};

const FontSpec small{"Small Fonts", false, false, 6.75};

// Order decides the parent. Rows after fraOne go into it until fraTwo's row starts the next frame,
// so labelName, txtName and Line0 sit in fraOne and chkOn in fraTwo.
const ControlRow rows[] = {
    {.control = formControl<&RowsForm::cmdGo>,
     .caption = "&Go",
     .place = {1, 2, 3, 4},
     .isDefault = true},
    {.control = formControl<&RowsForm::fraOne>, .caption = "One", .place = {0, 10, 50, 50}},
    {.name = "labelName",
     .caption = "Name:",
     .place = {2, 12, 20, 13},
     .alignment = Alignment::Right},
    {.control = formControl<&RowsForm::txtName>,
     .place = {24, 12, 20, 15},
     .font = &small,
     .accessibleName = "Name",
     .maxLength = 8,
     .placeholder = "none"},
    lineRow("Line0", 5, 30, 45, 30),
    {.control = formControl<&RowsForm::fraTwo>, .caption = "Two", .place = {50, 10, 50, 50}},
    {.control = formControl<&RowsForm::chkOn>,
     .caption = "On",
     .place = {2, 2, 30, 13},
     .tooltip = "Switch it on",
     .enabled = false,
     .boxOnRight = true},
};

RowsForm::RowsForm() : Form("frmRows") {
    addRows(rows);
}

TEST(ControlRowTest, AFormTakesItsControlsFromTheRowsInTheirOrderEachInTheFrameAboveIt) {
    const RowsForm form;

    std::vector<std::string> shown;
    for (const Control* control : form.controls()) {
        shown.push_back(control->name() + " in " +
                        (control->parent ? control->parent->name() : std::string("form")));
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"cmdGo in form", "fraOne in form", "labelName in fraOne",
                                        "txtName in fraOne", "Line0 in fraOne", "fraTwo in form",
                                        "chkOn in fraTwo"}));
    EXPECT_EQ(form.controls()[0], &form.cmdGo);
    EXPECT_EQ(form.controls()[3], &form.txtName);
}

TEST(ControlRowTest, EachControlTakesWhatItsRowSaysAndKeepsItsDefaultsForTheRest) {
    const RowsForm form;

    EXPECT_EQ(form.cmdGo.caption(), "&Go");
    EXPECT_EQ(form.cmdGo.place(), (Rect{1, 2, 3, 4}));
    EXPECT_TRUE(form.cmdGo.isDefault);
    // Index 2 counts from cmdGo at 0 and fraOne at 1, landing on the labelName row, which has no
    // member to compare against.
    const Control& caption = *form.controls()[2];
    EXPECT_EQ(caption.kind(), ControlKind::Label);
    EXPECT_EQ(caption.caption(), "Name:");
    EXPECT_EQ(caption.alignment(), Alignment::Right);
    EXPECT_EQ(form.txtName.font(), small);
    // txtName's row sets no alignment, so Left is the default it keeps, unlike the caption's
    // Right.
    EXPECT_EQ(form.txtName.alignment(), Alignment::Left);
    EXPECT_EQ(form.txtName.accessibleName(), "Name");
    EXPECT_EQ(form.txtName.maxLength, 8);
    EXPECT_EQ(form.txtName.placeholder, "none");
    EXPECT_FALSE(form.txtName.readOnly);
    const Control& line = *form.controls()[4];
    EXPECT_EQ(line.kind(), ControlKind::Line);
    // lineRow's ends (5,30) and (45,30) become left 5, top 30, width 45−5=40, height 30−30=0.
    EXPECT_EQ(line.place(), (Rect{5, 30, 40, 0}));
    EXPECT_EQ(form.chkOn.tooltip, "Switch it on");
    EXPECT_FALSE(form.chkOn.enabled());
    EXPECT_TRUE(form.chkOn.boxOnRight);
    // chkOn's row gives no back colour, so this grey is the default it keeps.
    EXPECT_EQ(form.chkOn.backColour(), rgb(0xC0, 0xC0, 0xC0));
}

} // namespace
} // namespace horvane
