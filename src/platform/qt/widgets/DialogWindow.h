#pragma once

#include "platform/qt/widgets/FormWindow.h"

namespace horvane {

// A form shown as a dialog of fixed size: a title bar, a close box where the form has one, no
// resizing, minimising or maximising, and Escape acting only through its cancel button. It
// belongs to the window it is shown for, which it stays above and goes with.
class DialogWindow : public FormWindow {
    Q_OBJECT
public:
    // Starts out belonging to owner (none: it stands alone).
    DialogWindow(Form& form, QWidget* owner);

    // A dialog belongs to the window it is shown for: it stays above it and goes with it.
    void setOwner(QWidget* owner);
    // The window the dialog belongs to is going: the dialog stands alone until it is shown
    // again, instead of being deleted with that window as one of its children.
    void leaveOwner();
    void programEnding() override;
    bool shownBefore = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reparent(QWidget* parent);
    void flagsApplied() override { applyFixedDialogHints(); }
    void applyFixedDialogHints();
};

} // namespace horvane
