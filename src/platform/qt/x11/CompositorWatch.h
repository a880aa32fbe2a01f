#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace horvane {

// Whether a compositing manager runs on the X screen, followed while the program runs: one owns
// the selection _NET_WM_CM_S<screen> while it runs, and the X server tells the program (through
// XFixes) whenever that selection's owner appears or goes. One for the whole program, which the
// clocks' windows listen to; it changes no window itself. On other window systems, which all
// composite, a compositor always runs.
class CompositorWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The program's one watch, made on first use and ended with the application.
    static CompositorWatch& instance();

    bool running() const { return m_running; }
    // Takes the compositor as running or not: as the X server reports it, or as a test says.
    void setRunning(bool running);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The compositor started (true) or stopped (false).
    void changed(bool running);

private:
    explicit CompositorWatch(QObject* parent);

    bool m_running = true;
    // The X server's code for the selection-owner news of XFixes, and the selection watched;
    // -1 when nothing is watched.
    int m_selectionNotify = -1;
    unsigned long m_selection = 0;
};

} // namespace horvane
