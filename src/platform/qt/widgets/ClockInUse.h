#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace horvane {

// The clock the user last worked with: the one whose menu or dialog was opened last, or the one
// created last. Message boxes and pickers opened outside a dialog belong to it, and a dialog
// starts out belonging to it.
class ClockInUse {
public:
    QWidget* current() const { return m_current; }
    // Makes clock the one in use, remembering the one before it.
    void use(QWidget* clock);
    // The clock in use was hidden, as one being closed: a message box must not belong to it, or
    // it would go down with the clock while it is open. The one in use before it takes its
    // place if it is still shown, else any other of clocks that is.
    void hidden(const QWidget* clock, const std::vector<QWidget*>& clocks);
    // The window a picker or a message box belongs to: the open modal dialog (the setup dialog
    // for its pickers), otherwise the clock in use.
    QWidget* dialogOwner() const;

private:
    QPointer<QWidget> m_current;
    // The clock in use before the current one: the one to go back to when the current one is
    // closed, as a clock made a moment ago that could not be kept.
    QPointer<QWidget> m_previous;
};

} // namespace horvane
