#pragma once

#include "base/CheckState.h"
#include "base/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace horvane {

class Control;

// The adapter that renders a control listens here, so that a value the core
// writes shows at once in the widget. The core itself never listens.
class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(Control& control) = 0;
};

enum class ControlKind { Label, TextBox, CheckBox, Button, Frame, Line, Image, MenuItem, ListBox };

enum class BorderStyle { None, Single };

// A control of a form as a plain object: its layout data (place, size, caption,
// tooltip, font, colours, the name a screen reader reads) and the value property the program
// reads and writes.
// It holds exactly one copy of each value; it does not draw anything itself.
class Control {
public:
    Control(ControlKind kind, std::string name) : m_kind(kind), m_name(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }

    // Place and size inside the form (or inside the frame that holds it).
    const Rect& place() const { return m_place; }
    void setPlace(const Rect& value) { assign(m_place, value); }

    // Layout data, set once when the form is built.
    std::string tooltip;
    Control* parent = nullptr; // the frame that holds it, if any
    BorderStyle border = BorderStyle::None;
    std::function<void()> onClick; // set by the form that owns the control

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string value) { assign(m_caption, std::move(value)); }
    // What a screen reader reads for the control; empty leaves it to the window system, which
    // reads a label's or a button's caption.
    const std::string& accessibleName() const { return m_accessibleName; }
    void setAccessibleName(std::string value) { assign(m_accessibleName, std::move(value)); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string value) { assign(m_tag, std::move(value)); }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value) { assign(m_enabled, value); }
    bool visible() const { return m_visible; }
    void setVisible(bool value) { assign(m_visible, value); }
    Colour backColour() const { return m_backColour; }
    void setBackColour(Colour value) { assign(m_backColour, value); }
    Colour foreColour() const { return m_foreColour; }
    void setForeColour(Colour value) { assign(m_foreColour, value); }
    const FontSpec& font() const { return m_font; }
    void setFont(FontSpec value) { assign(m_font, std::move(value)); }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment value) { assign(m_alignment, value); }

    void setObserver(ControlObserver* observer) { m_observer = observer; }

protected:
    template <typename T> void assign(T& field, T value) {
        if (field == value) {
            return;
        }
        field = std::move(value);
        notify();
    }
    void notify() {
        if (m_observer) {
            m_observer->controlChanged(*this);
        }
    }

private:
    ControlKind m_kind;
    std::string m_name;
    Rect m_place;
    std::string m_caption;
    std::string m_accessibleName;
    std::string m_tag;
    bool m_enabled = true;
    bool m_visible = true;
    Colour m_backColour = rgb(0xC0, 0xC0, 0xC0);
    Colour m_foreColour = 0;
    FontSpec m_font{"MS Sans Serif", false, false, 8.25};
    Alignment m_alignment = Alignment::Left;
    ControlObserver* m_observer = nullptr;
};

// The name a screen reader reads for a control that a caption beside it names: the caption as
// the window shows it ("&Port:" shows as "Port:"), without the colon that leads to the control.
std::string captionName(std::string_view caption);

class Label : public Control {
public:
    explicit Label(std::string name) : Control(ControlKind::Label, std::move(name)) {}
    bool transparent() const { return m_transparent; }
    void setTransparent(bool value) { assign(m_transparent, value); }
    bool wordWrap = false;

private:
    bool m_transparent = false;
};

class TextBox : public Control {
public:
    explicit TextBox(std::string name) : Control(ControlKind::TextBox, std::move(name)) {}
    const std::string& text() const { return m_text; }
    void setText(std::string value) { assign(m_text, std::move(value)); }
    int maxLength = 0; // what the user may type; 0 is unlimited
    bool readOnly = false;
    // A hint shown greyed in the box while it is empty; never part of its text.
    std::string placeholder;
    // Runs after the user has edited the text, never when the program sets it, so that a
    // form may follow the typing without hearing its own writes.
    std::function<void()> onChange;

private:
    std::string m_text;
};

class CheckBox : public Control {
public:
    explicit CheckBox(std::string name) : Control(ControlKind::CheckBox, std::move(name)) {}
    // One of CheckState's values.
    std::int16_t value() const { return m_value; }
    void setValue(std::int16_t value) { assign(m_value, value); }
    bool boxOnRight = false;

private:
    std::int16_t m_value = CheckState::unchecked;
};

class Button : public Control {
public:
    explicit Button(std::string name) : Control(ControlKind::Button, std::move(name)) {}
    bool isDefault = false;
    bool isCancel = false;
};

class Frame : public Control {
public:
    explicit Frame(std::string name) : Control(ControlKind::Frame, std::move(name)) {}
};

// A straight line from (place.left, place.top) to (place.left + width, place.top + height).
class Line : public Control {
public:
    explicit Line(std::string name) : Control(ControlKind::Line, std::move(name)) {}
};

class Image : public Control {
public:
    explicit Image(std::string name) : Control(ControlKind::Image, std::move(name)) {}
    const std::shared_ptr<const Picture>& picture() const { return m_picture; }
    void setPicture(std::shared_ptr<const Picture> value) { assign(m_picture, std::move(value)); }
    bool stretch = true;
    // Shows the program's own icon, which the platform holds, in place of a picture.
    bool showsProgramIcon = false;

private:
    std::shared_ptr<const Picture> m_picture;
};

class MenuItem : public Control {
public:
    explicit MenuItem(std::string name, bool separator = false)
        : Control(ControlKind::MenuItem, std::move(name)), isSeparator(separator) {}
    bool checked() const { return m_checked; }
    void setChecked(bool value) { assign(m_checked, value); }
    const bool isSeparator;
    bool checkable = false; // shows a check mark when checked

private:
    bool m_checked = false;
};

// A column of texts of which at most one is selected. It holds the texts and the selected
// place only; finding, filtering or sorting them is the owning form's job.
class ListBox : public Control {
public:
    static constexpr int noSelection = -1;

    explicit ListBox(std::string name) : Control(ControlKind::ListBox, std::move(name)) {}
    const std::vector<std::string>& items() const { return m_items; }
    // New items make the old selected place meaningless, so the selection goes with them.
    void setItems(std::vector<std::string> value) {
        if (value == m_items && m_selected == noSelection) {
            return;
        }
        m_items = std::move(value);
        m_selected = noSelection;
        notify();
    }
    // The selected item's place in items(), or noSelection.
    int selectedIndex() const { return m_selected; }
    // A place outside the items selects none.
    void setSelectedIndex(int value) {
        const bool inside = value >= 0 && static_cast<std::size_t>(value) < m_items.size();
        assign(m_selected, inside ? value : noSelection);
    }

    // Run after the user has selected another item, never when the program selects one.
    std::function<void()> onSelectionChange;
    // Run when the user double-clicks an item or presses Enter on the selected one.
    std::function<void()> onActivate;

private:
    std::vector<std::string> m_items;
    int m_selected = noSelection;
};

} // namespace horvane
