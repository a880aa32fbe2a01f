#pragma once

#include "form/Form.h"
#include "platform/qt/widgets/FormWidgets.h"
#include "ports/WindowSystem.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QWindow;

namespace horvane {

// A form shown as a native window: named as the form, with its title, its stacking, no taskbar
// entry, never left minimised, and its controls' widgets (FormWidgets). What only one kind of
// window does is its own: the clock's desktop window (ClockDesktopWindow) and the dialog window
// (DialogWindow). It knows nothing of what a form means, nor how any one kind of control is drawn.
class FormWindow : public QObject, public FormObserver {
    Q_OBJECT
public:
    ~FormWindow() override;

    QWidget* window() const { return m_window; }
    Form& form() const { return m_form; }

    void formChanged(Form& form) override;

    // The geometry the program asked for; the window system may apply it late.
    Rect rect() const { return m_rect; }
    virtual void setRect(const Rect& rect);
    void setStacking(Stacking stacking);
    // From now on the window closes when Qt closes it as the program quits; until then a
    // close from outside only goes to the form.
    virtual void programEnding() = 0;

protected:
    // Takes window over, a new top-level widget of the form's kind, and makes its widgets.
    FormWindow(Form& form, QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Stacking stacking() const { return m_stacking; }
    const FormWidgets& widgets() const { return *m_widgets; }
    // The geometry the program asked for, for whoever measures from it as long as the window
    // lives.
    const Rect& placed() const { return m_rect; }
    // The native window's flags: the form's own, its stacking, and whether it takes input.
    void applyFlags();
    // The widget was given a new native window: it comes on the screen afresh, and is watched.
    void nativeWindowMade();
    // Paints the window in the form's colour; a window that shows more than its colour says how.
    virtual void paintWindowColour();

private:
    // Runs after a control's change is shown in its widget, for what the window draws around
    // its widgets.
    virtual void controlShown() {}
    // Whether the window lets every click through to the window under it.
    virtual bool letsClicksThrough() const { return false; }
    // Runs after each change of the native window's flags, which Qt answers by writing the
    // window manager's hints afresh.
    virtual void flagsApplied() {}
    // Runs once each time the window comes on the screen, once the window manager was told to
    // keep it out of the taskbar.
    virtual void cameOnScreen(QWindow* handle) { (void)handle; }
    void restoreIfMinimised();

    Form& m_form;
    QPointer<QWidget> m_window;
    std::unique_ptr<FormWidgets> m_widgets;
    Rect m_rect;
    Stacking m_stacking = Stacking::Normal;
    // The window manager was told of the window's place and states since it last came on the
    // screen.
    bool m_settledOnScreen = false;
};

} // namespace horvane
