#pragma once

#include "base/Types.h"
#include "clock/ClockState.h"
#include "clock/TextChange.h"

#include <memory>
#include <string>

namespace horvane {

class RegionalNames;
class SystemClock;
class ZoneRules;

// The text a clock shows, composed from its state: the date and time in the formats in force, in
// the clock's own time zone, or Internet time, with the caption before them; and how often that
// text changes. It reads the system's clock and the regional names, and keeps only the zone it
// counts in; it puts the text on no window and decides nothing about what the state shows.
class ClockText {
public:
    ClockText(const SystemClock& clock, const RegionalNames& names);

    // The zone setting becomes the zone the text counts in (empty for the system's): opened here
    // and kept, so that the zone is looked up only when the setting takes effect, never at a tick.
    void takeZone(const std::string& zone);
    // The zone a clock set to zone counts in: the one taken when it is the same, else opened
    // afresh; null for the system's zone, or a name the database does not hold.
    std::shared_ptr<const ZoneRules> zoneFor(const std::string& zone) const;

    // The text a clock in a state shows in the zone taken, with the Internet time it counts
    // written into the state.
    std::string compose(ClockState& clock, bool internetTime) const;
    // The same in another zone, for settings not in force yet.
    std::string compose(ClockState& clock, const ZoneRules* zone, bool internetTime) const;
    // How often the text of a clock in a state changes and in which offset from UTC it counts,
    // as of now.
    TextTiming timing(const ClockState& clock, bool internetTime) const;

private:
    // The date and time a clock in zone shows: in its zone, or the system's.
    LocalDateTime zoneNow(const ZoneRules* zone) const;
    // The reading Internet time counts from, and the BMT offset that goes with it.
    struct InternetReading {
        LocalDateTime now;
        int bmtOffset;
    };
    InternetReading internetReading(const ClockState& clock) const;
    std::string localDate(const ClockState& clock, const LocalDateTime& now) const;
    std::string localTime(const ClockState& clock, const LocalDateTime& now) const;

    const SystemClock& m_clock;
    const RegionalNames& m_names;
    // The zone takeZone opened and the name it was given; null for the system's zone, or a name
    // the database does not hold.
    std::string m_zoneName;
    std::shared_ptr<const ZoneRules> m_zone;
};

} // namespace horvane
