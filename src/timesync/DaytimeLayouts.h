#pragma once

#include "base/CivilCalendar.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace horvane {

// What a daytime reply says: its date and its time of day, each only where it
// could be read, and the zone they stand in.
struct DaytimeReading {
    std::optional<CalendarDate> date;
    std::optional<ClockTime> time;
    // Seconds east of UTC of the zone the date and time are given in; none when
    // they are the server's wall clock, which is taken as this computer's.
    std::optional<int> utcOffsetSeconds;
    bool operator==(const DaytimeReading&) const = default;
};

// Reads the date and time out of one reply line, in the layouts daytime
// servers really send:
//   "Sun Dec 13 10:51:16 2026"                  ctime, the server's local time
//   "61387 26-12-13 10:51:16 00 0 0 ... UTC(NIST) *"   NIST's, in UTC
//   "13 DEC 2026 10:27:45 UTC"                  xinetd's, in UTC/GMT/Z or +hhmm
// A line in none of the last two is cut at the fixed places of the ctime
// layout, so a ctime line shorter than 24 characters still gives the pieces
// counted from its end. It neither converts zones nor compares nor sets
// anything.
class DaytimeLayouts {
public:
    // The ctime layout's date and time lie in its first 24 characters.
    static constexpr std::size_t ctimeLength = 24;

    static DaytimeReading read(std::string_view line);
};

// The pieces of the ctime layout, cut out of (at most) its first 24
// characters: they land on "Sun Dec 13 07:21:22 2026" for a full line and are
// counted from the end of a shorter one.
std::string datePieceOf(std::string_view reply);
std::string timePieceOf(std::string_view reply);

// "hh:mm:ss", two digits each, on the 24-hour clock. Anything else is nothing.
std::optional<ClockTime> readTimePiece(std::string_view piece);

// English month abbreviation (any letter case, whatever the regional settings),
// day of one or two digits, four-digit year, separated by blanks; the date must
// exist in the Gregorian calendar. Anything else is nothing.
std::optional<CalendarDate> readDatePiece(std::string_view piece);

} // namespace horvane
