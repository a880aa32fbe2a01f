#pragma once

#include "platform/Types.h"

#include <QTimeZone>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// The system's zone database through Qt: which IANA names it holds and the wall-clock time of a
// moment in one of them. It keeps the zones it has opened, so a clock's tick opens no file; it
// knows nothing of the system's own zone, which the C library follows.
class ZoneDatabase {
public:
    std::optional<LocalDateTime> timeOf(const std::string& zone, long long utcSeconds) const;
    std::vector<std::string> names() const;

private:
    // A handful of clocks ask again and again for the same few zones; the cap only stops a
    // caller that walks the whole database from keeping every zone it ever opened.
    static constexpr std::size_t keptZones = 32;

    const QTimeZone* zoneNamed(const std::string& zone) const;

    // An invalid zone marks a name the database does not hold.
    mutable std::map<std::string, QTimeZone> m_opened;
};

} // namespace horvane
