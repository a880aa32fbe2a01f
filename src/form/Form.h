#pragma once

#include "form/Control.h"
#include "form/ControlRow.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace horvane {

class Form;

// The adapter that shows a form listens here for changes of the form's own
// properties (title, colour); control changes go through ControlObserver.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void formChanged(Form& form) = 0;
};

enum class FormStyle {
    Borderless,     // the clock: no caption, no frame, no taskbar entry
    FixedToolDialog // small title bar, fixed size, no taskbar entry
};

// A window of the program as a plain object: its controls in the order they are
// drawn (frames before what they hold), which is the order the keyboard's Tab goes
// through them, its title, inner size and look. The form subclasses add behaviour; the
// platform renders the layout.
class Form {
public:
    explicit Form(std::string name) : m_name(std::move(name)) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<Control*>& controls() const { return m_controls; }
    std::vector<MenuItem*>& menu() { return m_menu; }
    const std::vector<MenuItem*>& menu() const { return m_menu; }

    const std::string& title() const { return m_title; }
    void setTitle(std::string value);
    Colour backColour() const { return m_backColour; }
    void setBackColour(Colour value);

    FormStyle style = FormStyle::FixedToolDialog;
    Size innerSize;
    bool hasCloseBox = false;

    void setObserver(FormObserver* observer) { m_observer = observer; }

    // Events the platform delivers to the window. x and y are relative to the
    // element under the pointer at the press: element, or the window itself when null.
    virtual void mouseDown(MouseButton, double, double, const Control* = nullptr) {}
    virtual void mouseMove(double, double) {}
    virtual void mouseUp(double, double) {}
    virtual void click() {}
    // The close box of the title bar was used (only on forms that have one).
    virtual void closeBoxClicked() {}
    // The window manager was asked to close a window without a close box of its own (Alt+F4,
    // a taskbar's close). The window stays unless the form ends itself.
    virtual void closeRequested() {}
    // The icon that stands for a click-through window in the system tray was clicked, with any
    // button.
    virtual void trayIconClicked() {}

protected:
    void add(Control& control, Control* parent = nullptr);
    // Adds the controls of a table of rows in its order (see ControlRow), making the ones that
    // stand for the layout alone; the form keeps those.
    void addRows(std::span<const ControlRow> rows);
    void addMenu(MenuItem& item) { m_menu.push_back(&item); }

private:
    void notify();
    std::string m_name;
    std::vector<Control*> m_controls;
    std::vector<std::unique_ptr<Control>> m_made;
    std::vector<MenuItem*> m_menu;
    std::string m_title;
    Colour m_backColour = rgb(0xC0, 0xC0, 0xC0);
    FormObserver* m_observer = nullptr;
};

} // namespace horvane
