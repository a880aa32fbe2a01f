#pragma once

#include "base/Types.h"

#include <string>

namespace horvane {

class RegionalNames {
public:
    virtual ~RegionalNames() = default;
    virtual std::string weekdayName(int weekday) const = 0; // 0 Sunday .. 6 Saturday
    virtual std::string monthName(int month) const = 0;     // 1 .. 12
};

} // namespace horvane
