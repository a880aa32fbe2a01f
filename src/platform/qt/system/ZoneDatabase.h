#pragma once

#include "ports/SystemClock.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace horvane {

// The system's zone database through Qt: which IANA names it holds, and each zone opened for the
// caller to keep. It keeps nothing itself: whoever shows a zone holds it, so no number of zones
// in use makes it look a name up again. It knows nothing of the system's own zone, which the C
// library follows.
class ZoneDatabase {
public:
    // Null for a name the database does not hold.
    std::shared_ptr<const ZoneRules> open(const std::string& zone) const;
    std::vector<std::string> names() const;

    // The database's longest name is "America/Argentina/ComodRivadavia", 32 bytes (38 as
    // "right/..."), and its rules keep every part of a name to 14 characters. A longer name is
    // refused before Qt or the file system sees it: a settings file may hold a megabyte of zone
    // name, which Qt would parse and the file system would look up at every opening. Twice the
    // longest leaves room for names the database may add.
    static constexpr std::size_t longestName = 64;
};

} // namespace horvane
