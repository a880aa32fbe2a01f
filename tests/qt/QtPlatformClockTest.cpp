#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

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

// A server's UTC time goes through the zone the system has now, also after a change of zone.
TEST(QtPlatformClockTest, UtcBecomesLocalTimeInTheCurrentZone) {
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform(pictures, socket);
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    const struct {
        const char* zone;
        LocalDateTime local;
    } zones[] = {
        {"UTC0", {2026, 7, 1, 18, 30, 5, 3}},
        {"IST-5:30", {2026, 7, 2, 0, 0, 5, 4}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2026, 7, 1, 20, 30, 5, 3}},
    };
    for (const auto& z : zones) {
        setenv("TZ", z.zone, 1);
        // 2026-07-01 18:30:05 UTC
        EXPECT_EQ(platform.localTimeOf(1'782'930'605), z.local) << z.zone;
    }
    if (before) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
} // namespace horvane
