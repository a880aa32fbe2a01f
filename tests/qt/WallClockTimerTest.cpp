#include "platform/qt/system/WallClockTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <sys/timerfd.h>
#include <vector>

namespace horvane {
namespace {

timespec realtime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}

// Long enough for what a loaded machine takes.
constexpr int deadlineMs = 10'000;

// Armed for a whole second, the timer wakes its owner once that second has begun and never
// before: a text drawn early would show the second before it is there.
TEST(WallClockTimerTest, WakesAsTheArmedSecondBeginsNeverBefore) {
    std::vector<timespec> wakes;
    long long armed = realtime().tv_sec + 1;
    std::vector<long long> armedFor{armed};
    WallClockTimer* self = nullptr;
    WallClockTimer timer([&](WallClockTimer::Expiry) {
        wakes.push_back(realtime());
        if (wakes.size() < 3) {
            armed = wakes.back().tv_sec + 1;
            armedFor.push_back(armed);
            self->armAt(armed);
        }
    });
    self = &timer;
    ASSERT_TRUE(timer.seesClockSets()) << "no timerfd: clock steps show only at the next wake";
    timer.armAt(armed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes.size() == 3; }, deadlineMs));
    for (std::size_t i = 0; i < wakes.size(); ++i) {
        EXPECT_GE(wakes[i].tv_sec, armedFor[i]) << "woke " << i << " early";
    }
}

// The kernel reports a set clock as a failed read (ECANCELED); this timer turns its next
// readable moment into one, as a step of the clock would.
class ClockSetTimer : public WallClockTimer {
public:
    using WallClockTimer::WallClockTimer;
    void setClock() {
        m_setPending = true;
        itimerspec past{};
        past.it_value.tv_sec = 1;
        timerfd_settime(descriptor(), TFD_TIMER_ABSTIME, &past, nullptr);
    }

protected:
    Expiry takeExpiry() override {
        const Expiry expiry = WallClockTimer::takeExpiry();
        if (m_setPending && expiry != Expiry::None) {
            m_setPending = false;
            return Expiry::ClockSet;
        }
        return expiry;
    }

private:
    bool m_setPending = false;
};

// A clock set while the timer sleeps towards a far moment (a clock showing minutes) wakes the
// owner at once, and the timer armed again from there keeps time.
TEST(WallClockTimerTest, ASetClockWakesAtOnceAndTheTimerArmsAgain) {
    int wakes = 0;
    std::vector<WallClockTimer::Expiry> why;
    ClockSetTimer* self = nullptr;
    ClockSetTimer timer([&](WallClockTimer::Expiry expiry) {
        ++wakes;
        why.push_back(expiry);
        self->armAt(realtime().tv_sec + 1);
    });
    self = &timer;
    timer.armAt(realtime().tv_sec + 3600);
    QElapsedTimer sinceSet;
    sinceSet.start();
    timer.setClock();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes == 1; }, deadlineMs));
    // Generous for a loaded machine; on a quiet one the wake comes within a millisecond.
    EXPECT_LT(sinceSet.elapsed(), 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes == 2; }, deadlineMs));
    EXPECT_EQ(why, (std::vector<WallClockTimer::Expiry>{WallClockTimer::Expiry::ClockSet,
                                                        WallClockTimer::Expiry::Reached}));
}

} // namespace
} // namespace horvane
