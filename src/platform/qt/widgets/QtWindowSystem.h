#pragma once

#include "platform/qt/widgets/ClockDesktopWindow.h"
#include "platform/qt/widgets/ClockInUse.h"
#include "platform/qt/widgets/DialogWindow.h"
#include "platform/qt/widgets/FormWindow.h"
#include "platform/qt/widgets/ModalWindows.h"
#include "ports/WindowSystem.h"

#include <map>
#include <memory>
#include <vector>

namespace horvane {

// The program's windows on Qt: each form's window (ClockDesktopWindow, DialogWindow) made,
// shown, placed and stacked, a clock mapped as a widget of the desktop or as a tool window as its
// stacking asks, a dialog run modally over the clock it is shown for, the popup menu, and the
// desktop's monitors and text measures. The modal windows share one count and one end
// (ModalWindows), and belong to the clock in use (ClockInUse), which this keeps up to date.
class QtWindowSystem {
public:
    QtWindowSystem(ModalWindows& modal, ClockInUse& clocks);
    ~QtWindowSystem();

    void createWindow(Form& form);
    void destroyWindow(Form& form);
    void showWindow(Form& form);
    void hideWindow(Form& form);
    void showModal(Form& dialog, Form& owner);
    Rect windowRect(const Form& form) const;
    void setWindowRect(Form& form, const Rect& rect);
    std::vector<Rect> monitors() const;
    Size measureText(const FontSpec& font, const std::string& text) const;
    void setStacking(Form& form, Stacking stacking);
    void setWindowLook(Form& form, const WindowLook& look);
    void paintPicture(Form& form, const Picture& picture);
    void clearDrawing(Form& form);
    void showPopupMenu(Form& menuOwner, Form& at);
    bool hasTrayHost() const;
    // From now on every window closes when Qt closes it as the program quits.
    void programEnding();

    // The widget that renders a form, for tests and screenshots.
    QWidget* widgetOf(const Form& form) const;

private:
    void chooseClockKind(ClockDesktopWindow& clock, Stacking stacking);
    FormWindow* view(const Form& form) const;
    ClockDesktopWindow* clockView(const Form& form) const;
    DialogWindow* dialogView(const Form& form) const;

    ModalWindows& m_modal;
    ClockInUse& m_clocks;
    std::map<const Form*, std::unique_ptr<FormWindow>> m_views;
};

} // namespace horvane
