#pragma once

#include <string>

namespace horvane {

// What the time zone dialog answers on OK: the zone and the caption to show with it, taken
// together so that one change of the clock's settings applies both. It is only the answer; the
// clock's settings hold the values in force.
struct ZoneChoice {
    // An IANA name, or "" for the system's own zone.
    std::string timeZone;
    // At most maxCaptionLength characters; may be empty.
    std::string caption;

    bool operator==(const ZoneChoice&) const = default;
};

} // namespace horvane
