#include "platform/qt/widgets/DialogWindow.h"

#include "platform/qt/widgets/WidgetLook.h"
#include "platform/qt/x11/X11States.h"

#include <QCloseEvent>
#include <QDialog>
#include <QWindow>

namespace horvane {

namespace {

// A fixed tool dialog. Escape only acts through a cancel button, and the close
// box, where the form has one, goes to the form.
class DialogWidget : public QDialog {
public:
    DialogWidget(Form& form, QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                             (form.hasCloseBox ? Qt::WindowCloseButtonHint : Qt::Widget)),
          m_form(form) {}
    Button* cancelButton = nullptr;
    bool programEnding = false;

protected:
    void reject() override {
        if (cancelButton && cancelButton->onClick) {
            cancelButton->onClick();
        }
    }
    void closeEvent(QCloseEvent* event) override {
        if (programEnding) {
            event->accept();
            return;
        }
        event->ignore();
        if (m_form.hasCloseBox) {
            m_form.closeBoxClicked();
        }
    }

private:
    Form& m_form;
};

// A dialog of the form's size, which the user cannot change, made before its controls' widgets.
DialogWidget* fixedDialog(Form& form, QWidget* owner) {
    auto* dialog = new DialogWidget(form, owner);
    dialog->setFixedSize(px(form.innerSize.width), px(form.innerSize.height));
    return dialog;
}

DialogWidget& dialogWidget(QWidget* window) {
    return *static_cast<DialogWidget*>(window);
}

} // namespace

DialogWindow::DialogWindow(Form& form, QWidget* owner)
    : FormWindow(form, fixedDialog(form, owner)) {
    for (Control* c : form.controls()) {
        if (c->kind() == ControlKind::Button && static_cast<Button*>(c)->isCancel) {
            dialogWidget(window()).cancelButton = static_cast<Button*>(c);
        }
    }
}

void DialogWindow::programEnding() {
    dialogWidget(window()).programEnding = true;
}

void DialogWindow::setOwner(QWidget* owner) {
    if (owner == nullptr || window()->parentWidget() == owner) {
        return;
    }
    reparent(owner);
}

void DialogWindow::leaveOwner() {
    if (window()->parentWidget() != nullptr) {
        reparent(nullptr);
    }
}

void DialogWindow::reparent(QWidget* parent) {
    // The stacking lives in the native window's flags; a new parent makes a new native window,
    // which must keep them, and the watch on it.
    QWidget* w = window();
    const Qt::WindowFlags flags = w->windowHandle() ? w->windowHandle()->flags() : w->windowFlags();
    w->setParent(parent, flags);
    nativeWindowMade();
    applyFixedDialogHints();
}

void DialogWindow::applyFixedDialogHints() {
    if (window()->windowHandle()) {
        setFixedDialogHints(window()->windowHandle(),
                            form().hasCloseBox ? CloseBox::Offered : CloseBox::None);
    }
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Show) {
        applyFixedDialogHints();
    }
    return FormWindow::eventFilter(watched, event);
}

} // namespace horvane
