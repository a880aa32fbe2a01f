#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace horvane {

// A one-shot timer on the wall clock: it wakes its owner once the system clock reaches a whole
// second given in UTC, and at once when the system clock is set or the machine resumes, since
// either can carry the wall clock past that second or far from it. It is a timerfd on
// CLOCK_REALTIME, absolute and cancelled on a set, watched by a socket notifier; where the kernel
// offers none, a precise Qt timer counted from the wall clock stands in and sees a step only when
// it fires. It neither repeats nor decides when to fire next: the owner arms it for each wake-up.
class WallClockTimer : public QObject {
    Q_OBJECT
public:
    // Why the owner is woken: the armed second was reached, or the system clock was set.
    enum class Expiry { Reached, ClockSet, None };

    explicit WallClockTimer(std::function<void(Expiry)> woken);
    ~WallClockTimer() override;
    WallClockTimer(const WallClockTimer&) = delete;
    WallClockTimer& operator=(const WallClockTimer&) = delete;

    // The next wake-up comes as the wall clock reaches utcSecond (seconds since 1970 UTC), at
    // once when that is past. It replaces the moment armed before.
    void armAt(long long utcSecond);
    // No wake-up comes until the timer is armed again.
    void stop();
    // True when the kernel's timer is in use, so that a set clock wakes the owner at once.
    bool seesClockSets() const { return m_descriptor >= 0; }

protected:
    // Takes what the kernel's timer reports when it becomes readable.
    virtual Expiry takeExpiry();
    int descriptor() const { return m_descriptor; }

private:
    void readable();

    std::function<void(Expiry)> m_woken;
    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_fallback;
};

} // namespace horvane
