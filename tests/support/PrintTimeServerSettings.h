#pragma once

#include "settings/TimeServerSettings.h"

#include <ostream>

namespace horvane {

// Time server settings in a failed check, field by field: the texts quoted, then the boxes'
// values in the order of the fields.
inline void PrintTo(const TimeServerSettings& s, std::ostream* out) {
    *out << "{'" << s.server << "' '" << s.port << "' '" << s.maximumDelta << "' "
         << s.warnAboveMaximum.value() << s.notifyWhenSet.value() << s.setDate << s.setTime << "}";
}

} // namespace horvane
