#include "platform/qt/system/QtClockTimer.h"

#include "platform/qt/system/QtSystemClock.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace horvane {
namespace {

// A wall clock that stands still long ago, as a clock frozen for this program alone reads: the
// kernel's timer, armed for the second after it, has always passed it.
class StillClock : public QtSystemClock {
public:
    explicit StillClock(long long milliseconds) : m_milliseconds(milliseconds) {}
    long long utcNowMilliseconds() const override { return m_milliseconds; }

private:
    long long m_milliseconds;
};

// Each tick reads the same second and arms for the one after it, as the program's ticks do. An
// early wake-up waits for as long as the clock read is short of that second, never less than
// the minimum: the program never spins, and still looks at the clock again.
TEST(QtClockTimerTest, AClockThatStandsStillTicksNoFasterThanItsSecondsGo) {
    const struct {
        const char* name;
        long long milliseconds;
        qint64 apart;
    } cases[] = {
        {"on a whole second", 1'000'000'000'000, 1000},
        {"half a second in", 1'000'000'000'500, 500},
        {"just short of the next", 1'000'000'000'999, QtClockTimer::earlyWakeMinimum.count()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StillClock clock(c.milliseconds);
        QtClockTimer timer(clock);
        std::vector<qint64> ticks;
        QElapsedTimer elapsed;
        elapsed.start();
        timer.startClockTimer([&] {
            ticks.push_back(elapsed.elapsed());
            timer.armClockTimer(clock.utcNow() + 1);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, 10'000));
        timer.stop();
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i] - ticks[i - 1], c.apart) << "tick " << i;
        }
    }
}

} // namespace
} // namespace horvane
