/*
 * Checks the fake platform against the shared zone cases, each UTC instant shown in its zone, and
 * checks that its zone list is sorted without repeats.
 */
#include "support/FakePlatform.h"
#include "support/ZoneCases.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace horvane {
namespace {

TEST(FakeZoneClockTest, ShowsWhatTheZoneDatabaseSays) {
    const FakePlatform platform;
    for (const ZoneCase& c : zoneCases()) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.zone);
        EXPECT_EQ(describe(timeIn(platform, c.zone, c.utc)), describe(c.shown));
    }
}

TEST(FakeZoneClockTest, ListsTheDatabaseZonesSortedOnce) {
    const std::vector<std::string> names = FakePlatform().zoneNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // On a sorted list, no two equal neighbours means no name appears twice.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Australia/Lord_Howe"));
}

} // namespace
} // namespace horvane
