#pragma once

#include "platform/qt/widgets/ClockMouseRouter.h"
#include "platform/qt/widgets/ClockSurface.h"
#include "platform/qt/widgets/ClockWidget.h"
#include "platform/qt/widgets/FormWindow.h"

#include <QImage>

#include <memory>

namespace horvane {

class TrayIcon;

// The clock's window on the desktop: borderless, kept at the program's place, stacked on top,
// among the others or on the bottom (where it is a widget of the desktop), and with its look:
// see-through, an outline, its opacity, and letting clicks through, with an icon in the tray as
// the way back to it. See-through is true transparency where a compositor runs (a window with an
// alpha channel, made anew when that changes), and otherwise a window shaped to what it shows,
// drawn in hard pixels: without a compositor nothing can blend a window with what lies under it.
// The mouse over it goes to the form (ClockMouseRouter); what it draws beside its text is
// ClockSurface's.
class ClockDesktopWindow : public FormWindow {
    Q_OBJECT
public:
    explicit ClockDesktopWindow(Form& form);
    ~ClockDesktopWindow() override;

    void formChanged(Form& form) override;
    void setRect(const Rect& rect) override;
    void setPicture(const QImage* picture);
    void setLook(const WindowLook& look);
    void programEnding() override;

    // A clock's window is mapped as a widget of the desktop (on bottom) rather than as an
    // ordinary tool window; each clock's own, since each has its own stacking.
    bool onDesktop = false;

private:
    ClockWidget& clock() const;
    void controlShown() override;
    bool letsClicksThrough() const override { return m_look.clickThrough; }
    void cameOnScreen(QWindow* handle) override;
    void paintWindowColour() override;
    // A new native window with or without an alpha channel, in the old one's place and state.
    void renewNativeWindow(bool alpha);
    // Tells Qt again that a click-through window lets clicks through, which a window Qt made
    // anew may have forgotten.
    void retellClickThrough();

    WindowLook m_look;
    ClockSurface m_surface;
    ClockMouseRouter m_mouse;
    std::unique_ptr<TrayIcon> m_trayIcon;
};

} // namespace horvane
