/*
 * Records what a form's controls hold when it is built, so that they can later be compared with
 * that record or put back to it. The constructor walks form.controls() once and stores each
 * control's Value by address, plus each image's picture. Read-only text boxes are skipped, so
 * changed reports false for them and putBack leaves them alone.
 */
#include "form/ControlValues.h"

namespace horvane {

ControlValues::ControlValues(const Form& form) {
    for (const Control* control : form.controls()) {
        const auto* box = dynamic_cast<const TextBox*>(control);
        if (box && box->readOnly) {
            continue;
        }
        m_values.emplace(control, valueOf(*control));
        if (const auto* image = dynamic_cast<const Image*>(control)) {
            m_pictures.emplace(control, image->picture());
        }
    }
}

ControlValues::Value ControlValues::valueOf(const Control& control) {
    // Text and check value start empty and zero and are filled in only for text boxes and check
    // boxes, so for other kinds these fields always compare equal.
    Value v{control.caption(),
            control.tag(),
            control.backColour(),
            control.font(),
            control.alignment(),
            {},
            0};
    if (const auto* box = dynamic_cast<const TextBox*>(&control)) {
        v.text = box->text();
    }
    if (const auto* check = dynamic_cast<const CheckBox*>(&control)) {
        v.checkValue = check->value();
    }
    return v;
}

bool ControlValues::changed(const Control& control) const {
    const auto then = m_values.find(&control);
    return then != m_values.end() && !(valueOf(control) == then->second);
}

void ControlValues::putBack(Control& control) const {
    const auto then = m_values.find(&control);
    if (then == m_values.end()) {
        return;
    }
    const Value& v = then->second;
    control.setCaption(v.caption);
    control.setTag(v.tag);
    control.setBackColour(v.backColour);
    control.setFont(v.font);
    control.setAlignment(v.alignment);
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        box->setText(v.text);
    }
    if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        check->setValue(v.checkValue);
    }
    if (auto* image = dynamic_cast<Image*>(&control)) {
        // Each recorded image had its picture stored next to its value, so this lookup finds an
        // entry.
        image->setPicture(m_pictures.at(&control));
    }
}

} // namespace horvane
