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

void Form::notify() {
    if (m_observer) {
        m_observer->formChanged(*this);
    }
}

} // namespace horvane
