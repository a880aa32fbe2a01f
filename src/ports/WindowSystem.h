#pragma once

#include "base/Types.h"
#include "form/Control.h"
#include "form/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// How a clock's window stands on the desktop beyond its colours, place and stacking.
struct WindowLook {
    // The window's own colour and its labels' are not drawn: the text and the picture stand on
    // what lies under the window.
    bool seeThrough = false;
    // A soft outline of this colour behind the text; none without.
    std::optional<Colour> shadow;
    // Of the whole window, from 0 (unseen) to 1.
    double opacity = 1;
    // Every click goes through to the window under it. The window is then reached through an
    // icon in the desktop's system tray, where the desktop has one (Form::trayIconClicked).
    bool clickThrough = false;
    // The clock's own name beside the window's title, where the window itself cannot be seen
    // (its icon in the tray): several clocks are told apart by it. Empty when it has none.
    std::string caption;
    bool operator==(const WindowLook&) const = default;
};

// The windows of the program: creating, showing, placing and stacking them,
// measuring text, drawing a picture on the clock, and the popup menu.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Creates the native window of a form, hidden. Borderless forms become tool
    // windows without taskbar entry; the call replaces every other window style.
    virtual void createWindow(Form& form) = 0;
    virtual void destroyWindow(Form& form) = 0;
    virtual void showWindow(Form& form) = 0;
    virtual void hideWindow(Form& form) = 0;
    // Shows a dialog modally, owned by owner; returns once it is hidden or
    // destroyed. Events (the clock's timer among them) go on meanwhile.
    virtual void showModal(Form& dialog, Form& owner) = 0;
    virtual Rect windowRect(const Form& form) const = 0;
    virtual void setWindowRect(Form& form, const Rect& rect) = 0;
    // The monitors making up the desktop, the primary one first, each in desktop
    // coordinates: the same units as window places, so an origin may be negative.
    virtual std::vector<Rect> monitors() const = 0;
    // The size a label takes for its text in its font (one or more lines).
    virtual Size measureText(const FontSpec& font, const std::string& text) const = 0;
    virtual void setStacking(Form& form, Stacking stacking) = 0;
    // Gives a borderless window its look on the desktop; see WindowLook.
    virtual void setWindowLook(Form& form, const WindowLook& look) = 0;
    // Paints the picture stretched over the whole window, or removes it.
    virtual void paintPicture(Form& form, const Picture& picture) = 0;
    virtual void clearDrawing(Form& form) = 0;
    // Opens the form's menu at the pointer as a popup of the window at; a chosen
    // item's onClick runs after the menu has closed.
    virtual void showPopupMenu(Form& menuOwner, Form& at) = 0;
    // True while a modal dialog, message box, picker or popup menu runs its own event loop: the
    // code that opened it is still on the stack and must find everything it uses alive when
    // the loop returns.
    virtual bool inModalLoop() const = 0;
    // Whether the desktop has a system tray that shows programs' icons now.
    virtual bool hasTrayHost() const = 0;
    // Ends the event loop; the process then exits.
    virtual void quit() = 0;
};

} // namespace horvane
