/*
 * Holds a form's controls, title and colour. Its setters call the observer only when the value
 * really changes.
 */
#include "form/Form.h"

namespace horvane {

void Form::setTitle(std::string value) {
    if (m_title == value) {
        return;
    }
    m_title = std::move(value);
    notify();
}

void Form::setBackColour(Colour value) {
    if (m_backColour == value) {
        return;
    }
    m_backColour = value;
    notify();
}

void Form::add(Control& control, Control* parent) {
    control.parent = parent;
    m_controls.push_back(&control);
}

void Form::addRows(std::span<const ControlRow> rows) {
    // Each non-frame row is parented to the latest frame, or to none before the first frame;
    // frames themselves get no parent.
    Control* frame = nullptr;
    for (const ControlRow& row : rows) {
        Control* control = nullptr;
        if (row.control) {
            control = &row.control(*this);
        } else {
            // m_made owns the controls made here, while m_controls holds plain pointers to both
            // made and member controls.
            m_made.push_back(makeControl(row.kind, row.name));
            control = m_made.back().get();
        }
        applyRow(*control, row);
        if (control->kind() == ControlKind::Frame) {
            add(*control);
            frame = control;
        } else {
            add(*control, frame);
        }
    }
}

void Form::notify() {
    if (m_observer) {
        m_observer->formChanged(*this);
    }
}

} // namespace horvane
