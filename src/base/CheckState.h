#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace horvane {

// The states a check box holds, as numbers because the settings files store them so.
struct CheckState {
    static constexpr std::int16_t unchecked = 0;
    static constexpr std::int16_t checked = 1;
    static constexpr std::int16_t greyed = 2;

    // A check box value read from a settings file: a number that rounds (halves to even) to one
    // of the values above. Anything else is no check box value, and the box keeps its own.
    static std::optional<std::int16_t> ofText(std::string_view text);
};

} // namespace horvane
