#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace horvane {

// The order of date and time on the clock, held as the order label's tag "0" to "3" because the
// settings files store it so. This is the one place that knows what each tag means; it does not
// read or store the tag itself. Any other tag (a hand-edited file may hold one) is no order: the
// clock and the label keep what they show.
enum class DateTimeOrder {
    DateThenTime,  // "0": on one line
    DateAboveTime, // "1"
    TimeThenDate,  // "2": on one line
    TimeAboveDate, // "3"
};

std::optional<DateTimeOrder> dateTimeOrderOf(std::string_view tag);

std::string tagOf(DateTimeOrder order);

// The order a click on the order label turns to: each in turn, then the first again.
DateTimeOrder nextOrder(DateTimeOrder order);

// date and time in this order: side by side with gap between them, or on two lines.
std::string arrangeDateTime(DateTimeOrder order, const std::string& date, const std::string& time,
                            std::string_view gap);

} // namespace horvane
