#pragma once

#include "form/Form.h"
#include "platform/qt/widgets/ControlWidget.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace horvane {

// The widgets of a form's controls: one ControlWidget per control, made inside the form's
// window (or inside the frame that holds the control) and shown afresh whenever the control
// changes. It knows neither the window's kind nor what the mouse does over a widget.
class FormWidgets : public ControlObserver {
public:
    // shown runs after a control's change is shown in its widget: what a window draws around its
    // widgets may follow them.
    FormWidgets(Form& form, QWidget* window, std::function<void()> shown = {});
    ~FormWidgets() override;
    FormWidgets(const FormWidgets&) = delete;
    FormWidgets& operator=(const FormWidgets&) = delete;

    void controlChanged(Control& control) override;
    // From now on no change of a control reaches its widget: the window is going.
    void stopFollowing();

    // The control a widget shows, or null for any other object.
    Control* controlOf(const QObject* widget) const;
    // Every control's widget, in the form's order.
    QList<QWidget*> widgets() const;

private:
    Form& m_form;
    std::function<void()> m_shownHook;
    std::vector<std::unique_ptr<ControlWidget>> m_shown;
    std::unordered_map<const Control*, ControlWidget*> m_controlWidgets;
    std::unordered_map<const QObject*, Control*> m_controlOf;
};

} // namespace horvane
