#pragma once

namespace horvane {

// The windows that run an event loop of their own over the clocks (dialogs, message boxes,
// pickers, the popup menu): how many run, nested, so that the code beneath them knows it is
// still on the stack; that none opens once the program ends; and closing them all at once.
class ModalWindows {
public:
    // Runs a modal window's event loop, counted while it runs; returns what it returns.
    template <typename Run> auto run(Run run) {
        ++m_loops;
        struct Leave {
            int& loops;
            ~Leave() { --loops; }
        } leave{m_loops};
        return run();
    }
    // The modal windows whose event loops run now, nested.
    int loops() const { return m_loops; }

    // From now on no dialog, message box or menu opens, so that whatever ran beneath a closed
    // one finishes without waiting for the user.
    void end() { m_ending = true; }
    bool ending() const { return m_ending; }

    // Closes the popup menu and every modal dialog and message box, innermost first. Each
    // closes as if cancelled.
    static void closeAll();

private:
    int m_loops = 0;
    bool m_ending = false;
};

} // namespace horvane
