#pragma once

#include "form/Form.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace horvane {

// One control shown as one widget: it makes the widget, shows the control's state in it, and
// turns what the user does to the widget into the control's value and handlers. Each control
// kind has its own subclass, so a kind is rendered in one place. It does not own the window the
// widgets sit in (FormWindow), nor route the clock's mouse events (ClockMouseRouter).
class ControlWidget {
public:
    // The widget for a control, made inside parent and named as the control, so that tests
    // find it by that name; null for kinds without a widget of their own (menu items).
    static std::unique_ptr<ControlWidget> make(Control& control, const Form& form, QWidget* parent);
    virtual ~ControlWidget() = default;
    ControlWidget(const ControlWidget&) = delete;
    ControlWidget& operator=(const ControlWidget&) = delete;

    Control& control() const { return m_control; }
    QWidget* widget() const { return m_widget; }

    // Shows every property of the control in the widget: run once it is made and after each
    // change of the control.
    void refresh();

protected:
    ControlWidget(Control& control, const Form& form, QWidget* widget);

    const Form& form() const { return m_form; }
    // Where the widget goes, in the coordinates of its parent.
    virtual Rect placeOnParent() const { return m_control.place(); }
    // Shows what only this kind of control has.
    virtual void refreshOwn() = 0;
    // What a screen reader reads for the control: the name the program gave it.
    virtual QString accessibleText() const;

    // True while the user's edit is written into the control: the control reports the change
    // back, and writing the value into the widget again would move the user's cursor.
    bool m_writingUserEdit = false;

private:
    Control& m_control;
    const Form& m_form;
    QPointer<QWidget> m_widget;
};

} // namespace horvane
