#pragma once

#include "base/Types.h"

namespace horvane {

enum class HourFormat { Hour12, Hour24 };

// Which of day and month a date shows first.
enum class DateOrder { MonthDay, DayMonth };

// The popup menu's pairs of check marks. Its commands check one mark of a pair and clear the other
// (or, for the stacking, may clear both), but a settings file may hold both marks of a pair, or
// neither: the marks are kept as written, so that the menu shows them and a Save gives them back,
// and the clock takes its choice from them by the precedence each pair has always had.

// "12 Hour Time" and "24 Hour Time": the 24-hour format exactly when its mark is set.
struct HourMarks {
    bool hour12 = false;
    bool hour24 = true;

    // The marks a menu command leaves: the chosen one alone.
    static constexpr HourMarks of(HourFormat format) {
        return {format == HourFormat::Hour12, format == HourFormat::Hour24};
    }
    constexpr HourFormat format() const { return hour24 ? HourFormat::Hour24 : HourFormat::Hour12; }
    bool operator==(const HourMarks&) const = default;
};

// "Day - Month Format" and "Month - Day Format": day first exactly when its mark is set.
struct DateMarks {
    bool dayMonth = true;
    bool monthDay = false;

    static constexpr DateMarks of(DateOrder order) {
        return {order == DateOrder::DayMonth, order == DateOrder::MonthDay};
    }
    constexpr DateOrder order() const {
        return dayMonth ? DateOrder::DayMonth : DateOrder::MonthDay;
    }
    bool operator==(const DateMarks&) const = default;
};

// "Always On Top" and "Always On Bottom": one of them alone stacks the clock so; both, or
// neither, make it an ordinary window.
struct StackingMarks {
    bool onTop = true;
    bool onBottom = false;

    static constexpr StackingMarks of(Stacking stacking) {
        return {stacking == Stacking::OnTop, stacking == Stacking::OnBottom};
    }
    constexpr Stacking stacking() const {
        return onTop == onBottom ? Stacking::Normal : onTop ? Stacking::OnTop : Stacking::OnBottom;
    }
    bool operator==(const StackingMarks&) const = default;
};

} // namespace horvane
