#pragma once

#include "base/Types.h"
#include "ports/RegionalNames.h"

#include <string>

namespace horvane {

// Whether a format describes the date or the time of day. It decides what "mm"
// stands for (month or minutes) and which tokens are replaced at all.
enum class FormatKind { Date, Time };

// Writes `when` through a user format. The format is read left to right; at each
// character the longest token starting there is taken, everything else is
// copied unchanged.
//   Date tokens: "dddd" weekday name, "dd" day, "mm" month, "mmmm" month name,
//                "yy" two-digit year, "yyyy" four-digit year.
//   Time tokens: "hh" hour (01..12 when the format holds "am/pm", else 00..23),
//                "mm" minutes, "ss" seconds, "am/pm" as "am" or "pm".
// Tokens are matched case-sensitively. A token of the other kind (say "dddd" in
// a time format or "ss" in a date format) is copied as it stands, so "mmmm" in
// a time format stays "mmmm" instead of becoming the minutes twice. Lone "d",
// "m", "y", "h" and "s" are plain characters.
std::string formatDateTime(const std::string& format, FormatKind kind, const LocalDateTime& when,
                           const RegionalNames& names);

// Writes a number with at least two digits: a leading zero for 0..9. Meant for
// values 0..99; larger ones are written in full.
std::string twoDigits(int value);

} // namespace horvane
