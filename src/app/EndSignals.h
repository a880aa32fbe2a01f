#pragma once

#include <QObject>

class QSocketNotifier;

namespace horvane {

// Turns the signals that ask a program to end (SIGTERM at logout or shutdown, SIGHUP when its
// terminal goes, SIGINT from Ctrl+C) into endRequested() on the event loop. The signal handler
// only writes the signal's number into a pipe; the loop reads it and emits the Qt signal on the
// user-interface thread, where ending is safe. It does not decide what ending means, and a
// signal that was ignored when the program started (nohup) stays ignored. One instance at a
// time.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    // Emitted once for each signal received; the receiver guards against a second one.
    void endRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace horvane
