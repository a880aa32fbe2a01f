#include "platform/qt/system/WallClockTimer.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace horvane {

WallClockTimer::WallClockTimer(std::function<void(Expiry)> woken) : m_woken(std::move(woken)) {
    m_descriptor = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_descriptor >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readable(); });
    }
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, [this] { m_woken(Expiry::Reached); });
}

WallClockTimer::~WallClockTimer() {
    m_notifier.reset();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

void WallClockTimer::armAt(long long utcSecond) {
    if (m_descriptor >= 0) {
        // Absolute on the wall clock: the kernel fires it as the second begins however the clock
        // is slewed meanwhile, and never before. Armed again, a cancelled timer watches anew.
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(utcSecond);
        if (timerfd_settime(m_descriptor, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when,
                            nullptr) == 0) {
            return;
        }
    }
    // The Qt timer counts on the monotonic clock: measured from the wall clock now, and a
    // millisecond late, so that it never fires before the second however the two round.
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const long long wait = utcSecond * 1000 - now.count() + 1;
    m_fallback.start(static_cast<int>(std::clamp<long long>(wait, 0, 24LL * 3600 * 1000)));
}

void WallClockTimer::stop() {
    m_fallback.stop();
    if (m_descriptor >= 0) {
        const itimerspec off{};
        timerfd_settime(m_descriptor, 0, &off, nullptr);
    }
}

WallClockTimer::Expiry WallClockTimer::takeExpiry() {
    std::uint64_t expirations = 0;
    if (::read(m_descriptor, &expirations, sizeof expirations) ==
        static_cast<ssize_t>(sizeof expirations)) {
        return Expiry::Reached;
    }
    // The system clock was set (or the machine resumed) while the timer was armed.
    return errno == ECANCELED ? Expiry::ClockSet : Expiry::None;
}

void WallClockTimer::readable() {
    // Reached or set, the owner reads the clock anew and arms the timer again.
    if (const Expiry expiry = takeExpiry(); expiry != Expiry::None) {
        m_woken(expiry);
    }
}

} // namespace horvane
