#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "support/ZoneCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace horvane {
namespace {

class QtZoneClockTest : public ::testing::Test {
protected:
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
};

TEST_F(QtZoneClockTest, ShowsWhatTheZoneDatabaseSays) {
    for (const ZoneCase& c : zoneCases()) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.zone);
        EXPECT_EQ(describe(timeIn(platform, c.zone, c.utc)), describe(c.shown));
    }
}

TEST_F(QtZoneClockTest, ListsDatabaseNamesSortedOnceWithTheirOffsetZonesButNotQtsOwnOffsets) {
    const std::vector<std::string> names = platform.zoneNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // The zones of a whole offset stand for no place, yet a clock may want them all the same.
    for (const char* zone :
         {"Europe/London", "Pacific/Chatham", "UTC", "Etc/GMT+5", "Etc/GMT-14"}) {
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), zone)) << zone;
    }
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "UTC+05:30"));
    for (const std::string& zone : names) {
        EXPECT_TRUE(platform.openZone(zone)) << zone;
    }
}

// A name longer than any of the database is refused before the database is asked: a settings file
// may hold a megabyte of zone name, and a clock may ask for it again after every change.
TEST_F(QtZoneClockTest, RefusesNamesLongerThanAnyOfTheDatabaseAtOnce) {
    std::vector<std::string> names;
    for (int n = 0; n < 64; ++n) {
        names.push_back("Europe/" + std::string(1 << 20, char('A' + n % 26)) + std::to_string(n));
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (const std::string& name : names) {
        EXPECT_EQ(platform.openZone(name), nullptr);
    }
    // Generous: a lookup of such a name through the database takes tens of milliseconds.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(platform.openZone("America/Argentina/ComodRivadavia"));
}

TEST_F(QtZoneClockTest, UtcNowIsTheSystemClocksSecond) {
    const std::time_t before = std::time(nullptr);
    const long long now = platform.utcNow();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now, before - 1); // time() may lag a scheduler tick behind
    EXPECT_LE(now, after + 1);
}

} // namespace
} // namespace horvane
