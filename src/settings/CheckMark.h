#pragma once

#include "base/CheckState.h"

#include <cstdint>

namespace horvane {

// How a greyed box counts for its setting: a piece of the text stays shown unless its box is
// clear; a switch is on only when its box is checked.
enum class GreyedCounts { On, Off };

// A check box of the setup dialog as its setting holds it: clear, checked or greyed. Only a
// settings file greys a box, and the setting keeps the grey, so that the dialog shows it and a
// Save writes it back as it was; the clock counts it as the setting's GreyedCounts says.
template <GreyedCounts greyed> class CheckMark {
public:
    // A clear or checked box, as the program and the user's clicks set one.
    constexpr CheckMark(bool checked = false)
        : m_value(checked ? CheckState::checked : CheckState::unchecked) {}

    // A box of one of CheckState's values; any other value is a clear box.
    static constexpr CheckMark ofValue(std::int16_t value) {
        CheckMark mark;
        if (value == CheckState::checked || value == CheckState::greyed) {
            mark.m_value = value;
        }
        return mark;
    }

    // One of CheckState's values, as the box shows it and the file stores it.
    constexpr std::int16_t value() const { return m_value; }
    // Whether the setting is on.
    constexpr bool on() const {
        return m_value == CheckState::checked ||
               (m_value == CheckState::greyed && greyed == GreyedCounts::On);
    }
    constexpr explicit operator bool() const { return on(); }

    bool operator==(const CheckMark&) const = default;

private:
    std::int16_t m_value;
};

// A piece of the text (the year, the hours...): shown unless its box is clear.
using PieceMark = CheckMark<GreyedCounts::On>;
// A switch (the date's or the time's display, dragging, auto size): on only when checked.
using SwitchMark = CheckMark<GreyedCounts::Off>;

} // namespace horvane
