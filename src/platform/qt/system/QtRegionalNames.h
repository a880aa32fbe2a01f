#pragma once

#include "ports/RegionalNames.h"

namespace horvane {

// Weekday and month names in the language of the user's locale, through Qt's QLocale. It names
// nothing else and formats no date.
class QtRegionalNames : public RegionalNames {
public:
    std::string weekdayName(int weekday) const override;
    std::string monthName(int month) const override;
};

} // namespace horvane
