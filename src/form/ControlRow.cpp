/*
 * Turns rows of a form's layout table into configured controls. makeControl builds a control of a
 * row's kind for rows that name no member. applyRow copies the row's settings onto any control.
 * Form::addRows calls makeControl only for rows it must make, and applyRow for every row.
 */
#include "form/ControlRow.h"

namespace horvane {

std::unique_ptr<Control> makeControl(ControlKind kind, const std::string& name) {
    switch (kind) {
    case ControlKind::Label:
        return std::make_unique<Label>(name);
    case ControlKind::TextBox:
        return std::make_unique<TextBox>(name);
    case ControlKind::CheckBox:
        return std::make_unique<CheckBox>(name);
    case ControlKind::Button:
        return std::make_unique<Button>(name);
    case ControlKind::Frame:
        return std::make_unique<Frame>(name);
    case ControlKind::Line:
        return std::make_unique<Line>(name);
    case ControlKind::Image:
        return std::make_unique<Image>(name);
    case ControlKind::MenuItem:
        return std::make_unique<MenuItem>(name);
    case ControlKind::ListBox:
        return std::make_unique<ListBox>(name);
    }
    // Reached only for a value outside the listed kinds; such a row still gets a control, as a
    // label.
    return std::make_unique<Label>(name);
}

void applyRow(Control& control, const ControlRow& row) {
    control.setCaption(row.caption);
    control.setPlace(row.place);
    control.tooltip = row.tooltip;
    // Optional settings are applied only when the row gives them, which keeps the control's own
    // default; the other settings are written every time.
    if (row.font) {
        control.setFont(*row.font);
    }
    if (row.alignment) {
        control.setAlignment(*row.alignment);
    }
    control.border = row.border;
    control.setAccessibleName(row.accessibleName);
    if (row.backColour) {
        control.setBackColour(*row.backColour);
    }
    if (row.foreColour) {
        control.setForeColour(*row.foreColour);
    }
    control.setEnabled(row.enabled);
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        box->maxLength = row.maxLength;
        box->readOnly = row.readOnly;
        box->placeholder = row.placeholder;
    }
    if (auto* box = dynamic_cast<CheckBox*>(&control)) {
        box->boxOnRight = row.boxOnRight;
    }
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->isDefault = row.isDefault;
    }
}

} // namespace horvane
