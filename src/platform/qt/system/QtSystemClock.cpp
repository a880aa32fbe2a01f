#include "platform/qt/system/QtSystemClock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>

namespace horvane {

namespace {

// The last second Linux lets the clock be set to: its clock holds 2^63
// nanoseconds, and settimeofday keeps 30 years of uptime below that (about
// the year 2232).
constexpr long long latestSettableSecond = 9'223'372'036LL - 30LL * 365 * 86'400;

// The moment the local wall-clock time wanted names, when the system clock can
// hold it.
std::optional<std::time_t> settableMoment(const std::tm& wanted) {
    std::tm copy = wanted;
    copy.tm_isdst = -1;
    const std::time_t t = std::mktime(&copy);
    if (t < 0 || static_cast<long long>(t) >= latestSettableSecond) {
        return std::nullopt;
    }
    return t;
}

ClockChange setClockTo(const std::tm& wanted) {
    const std::optional<std::time_t> t = settableMoment(wanted);
    if (!t) {
        return ClockChange::Refused;
    }
    timespec ts{};
    ts.tv_sec = *t;
    ts.tv_nsec = 0;
    if (clock_settime(CLOCK_REALTIME, &ts) == 0) {
        return ClockChange::Done;
    }
    return errno == EPERM ? ClockChange::NotPermitted : ClockChange::Refused;
}

std::tm localNow() {
    // Not std::time: glibc reads the coarse clock for it, which can still be in
    // the previous second for some milliseconds after the timer has fired.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t t = now.tv_sec;
    // glibc reads the zone only once for localtime_r; tzset looks again (one
    // stat of /etc/localtime), so a change of the system zone shows at once.
    tzset();
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

} // namespace

LocalDateTime QtSystemClock::now() const {
    const std::tm tm = localNow();
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

LocalDateTime QtSystemClock::localTimeOf(long long utcSeconds) const {
    // localtime_r reads the system's zone only once; a zone changed since
    // must count for a server's UTC time too.
    tzset();
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

long long QtSystemClock::utcNow() const {
    const long long milliseconds = utcNowMilliseconds();
    return (milliseconds >= 0 ? milliseconds : milliseconds - 999) / 1000;
}

long long QtSystemClock::utcNowMilliseconds() const {
    using namespace std::chrono;
    return floor<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool QtSystemClock::canSetDate(int year, int month, int day) const {
    std::tm tm = localNow();
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // mktime would quietly roll a 31st of April over into May.
    std::tm normalised = tm;
    normalised.tm_isdst = -1;
    if (std::mktime(&normalised) == static_cast<std::time_t>(-1) ||
        normalised.tm_year != tm.tm_year || normalised.tm_mon != tm.tm_mon ||
        normalised.tm_mday != tm.tm_mday) {
        return false;
    }
    return settableMoment(tm).has_value();
}

ClockChange QtSystemClock::setTimeOfDay(int hour, int minute, int second) {
    std::tm tm = localNow();
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return setClockTo(tm);
}

ClockChange QtSystemClock::setDate(int year, int month, int day) {
    std::tm tm = localNow();
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    return setClockTo(tm);
}

} // namespace horvane
