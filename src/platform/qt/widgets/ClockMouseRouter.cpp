#include "platform/qt/widgets/ClockMouseRouter.h"

#include <QMouseEvent>

namespace horvane {

ClockMouseRouter::ClockMouseRouter(Form& form, const FormWidgets& widgets, const Rect& placed)
    : m_form(form), m_widgets(widgets), m_placed(placed) {}

void ClockMouseRouter::watch(QWidget* window) {
    window->installEventFilter(this);
    for (QWidget* widget : m_widgets.widgets()) {
        widget->installEventFilter(this);
    }
}

QPointF ClockMouseRouter::elementPoint(const QObject* element, const QPointF& global) const {
    QPointF offset(0, 0);
    if (const Control* c = m_widgets.controlOf(element)) {
        offset = QPointF(c->place().left, c->place().top);
    }
    // Measured from where the program put the window, not where the window
    // system says it is now: moves are applied late on X11, and a drag must
    // keep the grabbed point under the pointer all the same.
    return global - QPointF(m_placed.left, m_placed.top) - offset;
}

bool ClockMouseRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF p = elementPoint(watched, me->globalPosition());
        MouseButton button = MouseButton::Left;
        if (me->button() == Qt::RightButton) {
            button = MouseButton::Right;
        } else if (me->button() == Qt::MiddleButton) {
            button = MouseButton::Middle;
        }
        m_form.mouseDown(button, p.x(), p.y(), m_widgets.controlOf(watched));
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF p = elementPoint(watched, me->globalPosition());
        m_form.mouseMove(p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF p = elementPoint(watched, me->globalPosition());
        m_form.mouseUp(p.x(), p.y());
        m_form.click();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace horvane
