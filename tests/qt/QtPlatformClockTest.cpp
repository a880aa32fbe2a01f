#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTcpClient.h"

#include <gtest/gtest.h>

#include <ctime>

namespace horvane {
namespace {

timespec realtime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}

// The clock timer fires a millisecond or two after each whole second, so the
// time read then must already be the new second. A coarse clock source (such as
// glibc's time()) lags by up to a scheduler tick and shows the old one.
TEST(QtPlatformClockTest, TimeReadJustAfterASecondBoundaryIsTheNewSecond) {
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform(pictures, socket);
    for (int round = 0; round < 3; ++round) {
        // Sleep to just before the next second, then watch for it.
        timespec now = realtime();
        const std::time_t before = now.tv_sec;
        const long toNext = 1'000'000'000L - now.tv_nsec;
        if (toNext > 3'000'000L) {
            const timespec nap{0, toNext - 2'000'000L};
            nanosleep(&nap, nullptr);
        }
        now = realtime();
        while (now.tv_sec == before) {
            now = realtime();
        }
        const LocalDateTime shown = platform.now();
        std::tm wall{};
        localtime_r(&now.tv_sec, &wall);
        ASSERT_EQ(shown.second, wall.tm_sec) << "read " << now.tv_nsec / 1000 << " us after";
    }
}

} // namespace
} // namespace horvane
