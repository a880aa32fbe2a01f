/*
 * Builds one ControlWidget per control of a form and keeps each in step with its control. The
 * constructor walks the form's controls in order and nests each widget in its parent control's
 * widget, or else in the window. It registers itself as the observer of each control that got a
 * widget. controlChanged then refreshes that widget and runs the shown hook; stopFollowing
 * detaches every control.
 */
#include "platform/qt/widgets/FormWidgets.h"

#include <utility>

namespace horvane {

namespace {

// What MAP holds for KEY, or nothing.
template <typename Map>
typename Map::mapped_type valueIn(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    // This works only where the mapped type is a pointer, since a missing key yields nullptr.
    return found == map.end() ? nullptr : found->second;
}

} // namespace

FormWidgets::FormWidgets(Form& form, QWidget* window, std::function<void()> shown)
    : m_form(form), m_shownHook(std::move(shown)) {
    for (Control* c : form.controls()) {
        // The parent is found only if its widget was made earlier in this loop; otherwise the
        // widget goes straight into the window.
        const ControlWidget* holder = c->parent ? valueIn(m_controlWidgets, c->parent) : nullptr;
        QWidget* parent = holder ? holder->widget() : window;
        std::unique_ptr<ControlWidget> made = ControlWidget::make(*c, form, parent);
        // A control with no widget gets no observer and stays out of widgets() and controlOf().
        if (!made) {
            continue;
        }
        m_controlWidgets.emplace(c, made.get());
        m_controlOf.emplace(made->widget(), c);
        c->setObserver(this);
        // Shows the control's present state before any change arrives.
        made->refresh();
        m_shown.push_back(std::move(made));
    }
}

FormWidgets::~FormWidgets() {
    stopFollowing();
}

void FormWidgets::stopFollowing() {
    for (Control* c : m_form.controls()) {
        c->setObserver(nullptr);
    }
}

void FormWidgets::controlChanged(Control& control) {
    if (ControlWidget* shown = valueIn(m_controlWidgets, &control)) {
        shown->refresh();
        if (m_shownHook) {
            m_shownHook();
        }
    }
}

Control* FormWidgets::controlOf(const QObject* widget) const {
    return valueIn(m_controlOf, widget);
}

QList<QWidget*> FormWidgets::widgets() const {
    QList<QWidget*> result;
    for (const auto& shown : m_shown) {
        result.append(shown->widget());
    }
    return result;
}

} // namespace horvane
