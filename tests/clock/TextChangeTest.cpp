#include "clock/TextChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane {
namespace {

// 2026-07-01 00:00:00 UTC, a Wednesday.
constexpr long long july1 = 1'782'864'000;
constexpr long long hour = 3600;
// The days daylight saving starts and ends in central Europe: 01:00 UTC both times.
constexpr long long march29 = 1'774'742'400;
constexpr long long october25 = 1'792'886'400;

TextTiming seconds(long long offset = 0) {
    return {TextPace::Second, offset};
}
TextTiming minutes(long long offset = 0) {
    return {TextPace::Minute, offset};
}
TextTiming beats(long long offset = 0) {
    return {TextPace::Beat, offset};
}
TextTiming still() {
    return {TextPace::Still, 0};
}

struct NextChangeCase {
    std::string what;
    std::vector<TextTiming> clocks;
    long long now;
    long long next;
};

TEST(TextChangeTest, TheEarliestChangeOfAnyClockIsTheNextWakeUp) {
    const long long at183005 = july1 + 18 * hour + 30 * 60 + 5;
    const long long minute1831 = july1 + 18 * hour + 31 * 60;
    const std::vector<NextChangeCase> cases{
        {"seconds", {seconds()}, at183005, at183005 + 1},
        {"seconds at a zone's offset", {seconds(19'800)}, at183005, at183005 + 1},
        {"minutes", {minutes()}, at183005, minute1831},
        {"minutes, +5:30", {minutes(19'800)}, at183005, minute1831},
        {"minutes, +5:45", {minutes(20'700)}, at183005, minute1831},
        {"minutes, -3:30", {minutes(-12'600)}, at183005, minute1831},
        // A zone's old mean time, 19 min 32 s ahead: its minutes turn at second 28 of UTC's.
        {"minutes, +0:19:32", {minutes(1172)}, at183005, at183005 + 23},
        {"the last second of a minute", {minutes()}, minute1831 - 1, minute1831},
        {"local midnight at +5:45",
         {minutes(20'700)},
         july1 + 86'390 - 20'700,
         july1 + 86'400 - 20'700},
        {"a date alone, or hours alone, look in each minute", {still()}, at183005, minute1831},
        {"nothing at all looks in each minute", {}, at183005, minute1831},
        // 19:30:05 at the BMT line is beat 812; beat 813 starts at 70243.2 s, shown from 70244.
        {"beats", {beats(hour)}, at183005, at183005 + 39},
        // Beat 771 starts at 66614.4 s; beat 772 is 85 s away, past the next minute.
        {"beats, no later than the next minute", {beats()}, july1 + 66'616, july1 + 66'660},
        {"the day's last beat", {beats()}, july1 + 86'399, july1 + 86'400},
        {"beats a day behind UTC", {beats(-hour)}, july1 + 3599, july1 + 3600},
        {"several clocks: seconds win",
         {minutes(), beats(hour), seconds(-hour)},
         at183005,
         at183005 + 1},
        {"several clocks: the beat wins",
         {minutes(20'700), beats(hour), still()},
         at183005,
         at183005 + 39},
        {"several clocks: the odd minute wins",
         {minutes(), minutes(1172)},
         at183005,
         at183005 + 23},
        // Beat 83 at 01:59:33 CET would run to 02:00:58; the clocks jump to 03:00 before that.
        {"beats across the start of summer time",
         {beats(hour)},
         march29 + 3600 - 27,
         march29 + 3600},
        // Beat 166 at 03:59:33 BMT+2 would run to 04:00:29.
        {"beats across the end of summer time",
         {beats(3 * hour)},
         october25 + 3600 - 27,
         october25 + 3600},
        {"minutes across the end of summer time",
         {minutes(2 * hour)},
         october25 + 3600 - 1,
         october25 + 3600},
        {"seconds across the start of summer time",
         {seconds(hour)},
         march29 + 3600 - 1,
         march29 + 3600},
    };
    for (const NextChangeCase& c : cases) {
        EXPECT_EQ(nextTextChange(c.clocks, c.now), c.next) << c.what;
    }
}

TEST(TextChangeTest, TheOffsetIsHowFarTheLocalTimeRunsAheadOfUtc) {
    const long long at183005 = july1 + 18 * hour + 30 * 60 + 5;
    EXPECT_EQ(offsetOf({2026, 7, 1, 18, 30, 5, 3}, at183005), 0);
    EXPECT_EQ(offsetOf({2026, 7, 2, 0, 15, 5, 4}, at183005), 20'700);
    EXPECT_EQ(offsetOf({2026, 7, 1, 15, 0, 5, 3}, at183005), -12'600);
}

} // namespace
} // namespace horvane
