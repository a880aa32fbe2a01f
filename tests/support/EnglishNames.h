#pragma once

#include "ports/RegionalNames.h"

#include <array>
#include <string>

namespace horvane {

// English weekday and month names for tests that format dates. An index out of
// range yields a marker text rather than a crash, so a wrong lookup shows up in
// the compared output. It offers nothing else of the platform.
class EnglishNames : public virtual RegionalNames {
public:
    std::string weekdayName(int weekday) const override {
        static constexpr std::array<const char*, 7> kNames{
            "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        if (weekday < 0 || weekday > 6) {
            return "<weekday " + std::to_string(weekday) + ">";
        }
        return kNames[weekday];
    }

    std::string monthName(int month) const override {
        static constexpr std::array<const char*, 12> kNames{
            "January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December"};
        if (month < 1 || month > 12) {
            return "<month " + std::to_string(month) + ">";
        }
        return kNames[month - 1];
    }
};

} // namespace horvane
