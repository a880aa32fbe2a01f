#pragma once

#include "form/Form.h"
#include "platform/qt/widgets/ClockWidget.h"
#include "platform/qt/widgets/FormWidgets.h"
#include "platform/qt/x11/WindowShape.h"
#include "ports/WindowSystem.h"

namespace horvane {

// What a clock's window shows beside its text and picture: its own colour, the text's outline
// and, for a see-through window where no compositor runs, the window's shape cut to what it
// shows. A window with an alpha channel shows no colour at all; a shaped one shows its colour
// wherever the shape reaches beyond the text. It neither makes the native window nor chooses
// whether it has an alpha channel.
class ClockSurface {
public:
    ClockSurface(const Form& form, ClockWidget& window, const FormWidgets& widgets);

    // Takes the look in force, on a window with an alpha channel or without.
    void follow(const WindowLook& look, bool alpha);
    // See-through without a compositor: the window is shaped to what it shows.
    bool shaped() const { return m_shaped; }

    void paintColour();
    // Gives each drawing the outline the look asks for, unless the shape's edge draws it.
    void outlineText();
    // Without a compositor a see-through clock is shaped to what it shows, again whenever that
    // changes: its text, its picture, its size (placed, as the program gave it).
    void shapeToContent(const Rect& placed);

private:
    const Form& m_form;
    ClockWidget& m_window;
    const FormWidgets& m_widgets;
    WindowLook m_look;
    bool m_shaped = false;
    WindowShape m_shape;
};

} // namespace horvane
