#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTcpClient.h"
#include "support/ZoneCases.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Twice: the second round answers from the zones already opened.
    for (int round = 0; round < 2; ++round) {
        for (const ZoneCase& c : zoneCases()) {
            SCOPED_TRACE(std::string(c.what) + ": " + c.zone);
            EXPECT_EQ(describe(platform.zoneTimeOf(c.zone, c.utc)), describe(c.shown));
        }
    }
}

TEST_F(QtZoneClockTest, ListsDatabaseNamesSortedOnceWithoutFixedOffsets) {
    const std::vector<std::string> names = platform.zoneNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* zone : {"Europe/London", "Pacific/Chatham", "UTC"}) {
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), zone)) << zone;
    }
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "UTC+05:30"));
    for (const std::string& zone : names) {
        EXPECT_TRUE(platform.zoneTimeOf(zone, 0)) << zone;
    }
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
