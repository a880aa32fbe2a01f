#pragma once

#include "base/Types.h"
#include "ports/RegionalNames.h"

#include <string>

namespace horvane {

// Internet time: the day counted in 1000 beats of 86.4 seconds from midnight at
// the BMT line, and the date that holds there. These functions only compute
// text; showing it and choosing when to refresh is the clock window's job.
// bmtOffset is the number of whole hours the local clock runs ahead of BMT; it
// is subtracted from the local hour. Only whole-hour offsets are supported.

// The beat of the day as three digits, then "." and two digits of hundredths
// when withHundredths is set. The "@" sign is left to the caller. The BMT hour
// is wrapped by one day at most, so offsets are expected within -24..24.
std::string internetBeats(const LocalDateTime& now, int bmtOffset, bool withHundredths);

// The date at the BMT line as "dd.mm.yy": the local date moved back a day when
// BMT is still on the day before, forward when BMT has already passed midnight.
std::string internetDate(const LocalDateTime& now, int bmtOffset, const RegionalNames& names);

// The number of days from the first of the month monthsBack months before now's
// month to the first of the month monthsAhead months after it. (1, 0) is the
// length of the previous month, (0, 1) that of the current one.
int countMonthDays(const LocalDateTime& now, int monthsBack, int monthsAhead);

// The date and time at the BMT line (UTC+1 all year round) of a moment in seconds since 1970 UTC.
// With an offset of 0 it gives the Internet time of that moment, whatever zone the clock is in.
LocalDateTime bmtTimeOf(long long utcSeconds);

} // namespace horvane
