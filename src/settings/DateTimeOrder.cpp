/*
 * Maps the order tags "0" to "3" to DateTimeOrder by their digit and back, steps to the next order
 * and lays date and time out in it.
 */
#include "settings/DateTimeOrder.h"

namespace horvane {

namespace {

// The tag check and the wrap in nextOrder both rest on this matching DateTimeOrder's four members.
constexpr int orderCount = 4;

// Two-line layouts break with CR LF, which the clock's label and its title both expect.
const char* const lineBreak = "\r\n";

} // namespace

std::optional<DateTimeOrder> dateTimeOrderOf(std::string_view tag) {
    // Only one digit below '0' + orderCount passes: "2" gives TimeThenDate, while "4", "12" or ""
    // give nothing.
    if (tag.size() != 1 || tag[0] < '0' || tag[0] >= '0' + orderCount) {
        return std::nullopt;
    }
    return static_cast<DateTimeOrder>(tag[0] - '0');
}

std::string tagOf(DateTimeOrder order) {
    return std::string(1, static_cast<char>('0' + static_cast<int>(order)));
}

DateTimeOrder nextOrder(DateTimeOrder order) {
    // The remainder wraps the last order round: TimeAboveDate is 3, and (3 + 1) % 4 gives 0,
    // DateThenTime.
    return static_cast<DateTimeOrder>((static_cast<int>(order) + 1) % orderCount);
}

std::string arrangeDateTime(DateTimeOrder order, const std::string& date, const std::string& time,
                            std::string_view gap) {
    switch (order) {
    case DateTimeOrder::DateThenTime:
        return date + std::string(gap) + time;
    case DateTimeOrder::DateAboveTime:
        return date + lineBreak + time;
    case DateTimeOrder::TimeThenDate:
        return time + std::string(gap) + date;
    case DateTimeOrder::TimeAboveDate:
        return time + lineBreak + date;
    }
    return date + std::string(gap) + time;
}

} // namespace horvane
