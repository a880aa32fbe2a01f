#pragma once

#include "form/Form.h"
#include "platform/qt/widgets/ControlWidget.h"
#include "platform/qt/x11/WindowShape.h"
#include "ports/WindowSystem.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

namespace horvane {

class TrayIcon;

// Shows a form as a native window: the clock's borderless one or a fixed dialog, named as the
// form, with its title, colour, stacking and window-manager hints, and one ControlWidget per
// control, which keeps that control and its widget in step. It delivers the clock's mouse events
// and the window's close to the form. It knows nothing of what a form means, nor how any one
// kind of control is drawn.
class FormView : public QObject, public ControlObserver, public FormObserver {
    Q_OBJECT
public:
    FormView(Form& form, QWidget* owner);
    ~FormView() override;

    QWidget* window() const { return m_window; }
    Form& form() const { return m_form; }

    void controlChanged(Control& control) override;
    void formChanged(Form& form) override;

    // The geometry the program asked for; the window system may apply it late.
    Rect rect() const { return m_rect; }
    void setRect(const Rect& rect);
    void setPicture(const QImage* picture);
    void setStacking(Stacking stacking);
    // The clock's look on the desktop. See-through is true transparency where a compositor runs
    // (a window with an alpha channel, made anew when that changes), and otherwise a window
    // shaped to what it shows, drawn in hard pixels: without a compositor nothing can blend a
    // window with what lies under it.
    void setLook(const WindowLook& look);
    // A dialog belongs to the window it is shown for: it stays above it and goes with it.
    void setOwner(QWidget* owner);
    // The window the dialog belongs to is going: the dialog stands alone until it is shown
    // again, instead of being deleted with that window as one of its children.
    void leaveOwner();
    // From now on the window closes when Qt closes it as the program quits; until then a
    // close from outside only goes to the form.
    void programEnding();
    bool shownBefore = false;
    // A clock's window is mapped as a widget of the desktop (on bottom) rather than as an
    // ordinary tool window; each clock's own, since each has its own stacking.
    bool onDesktop = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QPointF elementPoint(QObject* element, const QPointF& global) const;
    void reparent(QWidget* parent);
    void applyFixedDialogHints();
    // The native window's flags: the form's own, its stacking, and whether it takes input.
    void applyFlags();
    void paintWindowColour();
    // Gives each drawing the outline the look asks for, unless the shape's edge draws it.
    void outlineText();
    // A new native window with or without an alpha channel, in the old one's place and state.
    void renewNativeWindow(bool alpha);
    // Tells Qt again that a click-through window lets clicks through, which a window Qt made
    // anew may have forgotten.
    void retellClickThrough();
    // Without a compositor a see-through clock is shaped to what it shows, again whenever that
    // changes: its text, its picture, its size.
    void shapeToContent();
    void restoreIfMinimised();

    Form& m_form;
    QPointer<QWidget> m_window;
    std::vector<std::unique_ptr<ControlWidget>> m_shown;
    std::unordered_map<const Control*, ControlWidget*> m_controlWidgets;
    std::unordered_map<const QObject*, Control*> m_controlOf;
    Rect m_rect;
    Stacking m_stacking = Stacking::Normal;
    WindowLook m_look;
    // The window manager was told of the window's place and states since it last came on the
    // screen.
    bool m_settledOnScreen = false;
    // See-through without a compositor: the window is shaped to what it shows.
    bool m_shaped = false;
    WindowShape m_shape;
    std::unique_ptr<TrayIcon> m_trayIcon;
};

} // namespace horvane
