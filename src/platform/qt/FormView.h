#pragma once

#include "platform/Form.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace horvane {

// Renders a form's controls as native widgets and keeps both in step: a value
// the core writes shows at once, and a user's edit is the control's value at
// once. It delivers clicks and mouse events to the form. It knows nothing of
// what a form means.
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
    // From now on the window closes when Qt closes it as the program quits; until then a
    // close from outside only goes to the form.
    void programEnding();
    bool shownBefore = false;

    static QFont fontOf(const FontSpec& wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* create(Control& control, QWidget* parent);
    void apply(Control& control, QWidget* widget);
    QPointF elementPoint(QObject* element, const QPointF& global) const;
    void applyFixedDialogHints();
    void restoreIfMinimised();

    Form& m_form;
    QPointer<QWidget> m_window;
    QHash<Control*, QWidget*> m_widgets;
    QHash<QObject*, Control*> m_controlOf;
    Rect m_rect;
    bool m_syncing = false;
};

} // namespace horvane
