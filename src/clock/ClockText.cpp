#include "clock/ClockText.h"

#include "clock/DateTimeFormat.h"
#include "clock/InternetTime.h"
#include "clock/ShownCaption.h"
#include "ports/RegionalNames.h"
#include "ports/SystemClock.h"
#include "settings/DateTimeOrder.h"

namespace horvane {

ClockText::ClockText(const SystemClock& clock, const RegionalNames& names)
    : m_clock(clock), m_names(names) {}

void ClockText::takeZone(const std::string& zone) {
    m_zoneName = zone;
    m_zone = zone.empty() ? nullptr : m_clock.openZone(zone);
}

std::shared_ptr<const ZoneRules> ClockText::zoneFor(const std::string& zone) const {
    if (zone == m_zoneName) {
        return m_zone;
    }
    return zone.empty() ? nullptr : m_clock.openZone(zone);
}

// A zone this computer's database does not know shows the system zone's time; the name stays in
// the settings as it is, for a computer that knows it.
LocalDateTime ClockText::zoneNow(const ZoneRules* zone) const {
    return zone ? zone->timeOf(m_clock.utcNow()) : m_clock.now();
}

std::string ClockText::localDate(const ClockState& clock, const LocalDateTime& now) const {
    return formatDateTime(clock.dateFormat, FormatKind::Date, now, m_names);
}

std::string ClockText::localTime(const ClockState& clock, const LocalDateTime& now) const {
    // With hours, minutes and seconds all switched off the time format has no
    // field left (the am/pm marker is none); the clock then shows hours and
    // minutes rather than nothing.
    std::string format = clock.timeFormat;
    std::string fields = format;
    if (const std::size_t marker = fields.find("am/pm"); marker != std::string::npos) {
        fields.erase(marker, 5);
    }
    if (fields.find_first_of("hms") == std::string::npos) {
        format = "hh:mm" + format;
    }
    return formatDateTime(format, FormatKind::Time, now, m_names);
}

std::string ClockText::compose(ClockState& clock, bool internetTime) const {
    return compose(clock, m_zone.get(), internetTime);
}

std::string ClockText::compose(ClockState& clock, const ZoneRules* zone, bool internetTime) const {
    std::string date;
    std::string time;
    if (internetTime) {
        const InternetReading reading = internetReading(clock);
        if (clock.displayBoth || !clock.displayTime) {
            clock.iTimeDate = internetDate(reading.now, reading.bmtOffset, m_names);
        }
        if (clock.displayBoth || clock.displayTime) {
            clock.iTimeBeats = internetBeats(reading.now, reading.bmtOffset, clock.beatHundredths);
        }
        date = clock.iTimeDate;
        time = "@" + clock.iTimeBeats;
    } else {
        // One reading for both, so that they never straddle a second.
        const LocalDateTime now = zoneNow(zone);
        date = clock.displayBoth || !clock.displayTime ? localDate(clock, now) : std::string();
        time = clock.displayBoth || clock.displayTime ? localTime(clock, now) : std::string();
    }
    std::string text = clock.displayBoth   ? arrangeDateTime(clock.dateTimeOrder, date, time, " ")
                       : clock.displayTime ? time
                                           : date;
    return captionBefore(clock.caption, text);
}

// Internet time is the same everywhere. A typed offset counts from the system's clock, never the
// clock's zone; without one the time at the BMT line comes from the moment itself, which is right
// in every zone, also those a whole number of hours cannot describe.
ClockText::InternetReading ClockText::internetReading(const ClockState& clock) const {
    if (clock.bmtFollowsZone) {
        return {bmtTimeOf(m_clock.utcNow()), 0};
    }
    return {m_clock.now(), clock.bmtOffset};
}

TextTiming ClockText::timing(const ClockState& clock, bool internetTime) const {
    // A date alone is composed when the settings apply; the ticks leave it be.
    if (!clock.displayTime && !clock.displayBoth) {
        return {TextPace::Still, 0};
    }
    const long long utc = m_clock.utcNow();
    if (internetTime) {
        if (clock.beatHundredths) {
            return {TextPace::Second, 0};
        }
        // Beats count from the reading Internet time takes, less its BMT offset.
        const InternetReading reading = internetReading(clock);
        return {TextPace::Beat, offsetOf(reading.now, utc) - 3600LL * reading.bmtOffset};
    }
    if (clock.timeFormat.find("ss") != std::string::npos) {
        return {TextPace::Second, 0};
    }
    return {TextPace::Minute, offsetOf(zoneNow(m_zone.get()), utc)};
}

} // namespace horvane
