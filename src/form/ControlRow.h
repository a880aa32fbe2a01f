#pragma once

#include "base/Types.h"
#include "form/Control.h"

#include <memory>
#include <optional>
#include <string>

namespace horvane {

class Form;

// One control of a form as its layout draws it. A form is built from a table of rows in the order
// the keyboard's Tab goes through them. A row stands either for one of the form's own controls,
// the ones the program reads, writes or handles (control), or for a control the form makes and
// keeps for its layout alone, a fixed caption or a line (kind and name). A frame holds the rows
// after it up to the next frame; the rows before the first frame stand on the form itself. What a
// row leaves out keeps the control's own default, and what follows from a setting (a box's text,
// a label's colour) is the settings' to show.
struct ControlRow {
    Control& (*control)(Form&) = nullptr;
    ControlKind kind = ControlKind::Label;
    const char* name = "";
    const char* caption = "";
    Rect place;
    const char* tooltip = "";
    const FontSpec* font = nullptr;
    std::optional<Alignment> alignment = std::nullopt;
    BorderStyle border = BorderStyle::None;
    // What a screen reader reads, where the caption beside the control does not name it.
    const char* accessibleName = "";
    std::optional<Colour> backColour = std::nullopt;
    std::optional<Colour> foreColour = std::nullopt;
    bool enabled = true;
    // A text box's.
    int maxLength = 0;
    bool readOnly = false;
    const char* placeholder = "";
    // A check box's.
    bool boxOnRight = false;
    // A button's.
    bool isDefault = false;
};

// The row's control of a form of class F: its member named by the pointer.
template <auto member> Control& formControl(Form& form) {
    return []<typename F, typename C>(C F::*, Form& f) -> Control& {
        return static_cast<F&>(f).*member;
    }(member, form);
}

// A line from (x1, y1) to (x2, y2), as the form's layout draws one.
constexpr ControlRow lineRow(const char* name, double x1, double y1, double x2, double y2) {
    return {.kind = ControlKind::Line, .name = name, .place = {x1, y1, x2 - x1, y2 - y1}};
}

// A control of kind, for a row that makes one.
std::unique_ptr<Control> makeControl(ControlKind kind, const std::string& name);
// Gives control what row says of it.
void applyRow(Control& control, const ControlRow& row);

} // namespace horvane
