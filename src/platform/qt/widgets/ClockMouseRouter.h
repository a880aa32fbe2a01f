#pragma once

#include "form/Form.h"
#include "platform/qt/widgets/FormWidgets.h"

#include <QObject>
#include <QPointF>
#include <QWidget>

namespace horvane {

// Hands the presses, moves and releases of the mouse over a clock's window and its controls'
// widgets to the form, which drags the clock or opens its menu, at points measured from where
// the program placed the window; the widgets themselves never see them.
class ClockMouseRouter : public QObject {
public:
    // placed is the window's place as the program gave it, kept by whoever owns this router.
    ClockMouseRouter(Form& form, const FormWidgets& widgets, const Rect& placed);

    // Routes the mouse over window and every one of the widgets in it.
    void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointF elementPoint(const QObject* element, const QPointF& global) const;

    Form& m_form;
    const FormWidgets& m_widgets;
    const Rect& m_placed;
};

} // namespace horvane
