#pragma once

#include "form/Control.h"
#include "form/Form.h"

#include <map>
#include <memory>
#include <string>

namespace horvane {

// What the controls of a form hold at one moment: each control's value property and what shows
// it (caption, tag, colours, font, alignment, picture), so that a form can tell which controls
// changed since and put one back. It knows nothing of what the values mean, and leaves out what
// only the program writes (read-only boxes).
class ControlValues {
public:
    ControlValues() = default;
    explicit ControlValues(const Form& form);

    // Whether control holds another value now than it did then; a control not taken never has.
    bool changed(const Control& control) const;
    // Puts control back to what it held then.
    void putBack(Control& control) const;

private:
    struct Value {
        std::string caption;
        std::string tag;
        Colour backColour = 0;
        FontSpec font;
        Alignment alignment = Alignment::Left;
        std::string text;
        std::int16_t checkValue = 0;
        bool operator==(const Value&) const = default;
    };
    static Value valueOf(const Control& control);

    std::map<const Control*, Value> m_values;
    // An image box's picture follows its tag, which names the picture's file.
    std::map<const Control*, std::shared_ptr<const Picture>> m_pictures;
};

} // namespace horvane
