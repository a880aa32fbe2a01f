/*
 * Reads a check box state from settings text using the shared number readers.
 */
#include "base/CheckState.h"

#include "base/NumberText.h"

namespace horvane {

std::optional<std::int16_t> CheckState::ofText(std::string_view text) {
    double number = 0;
    long long whole = 0;
    // "1.5" rounds to 2 (greyed); "3" is out of range and "1x" has trailing text, so both give
    // none.
    if (!parseNumber(text, number) || !toWholeNumber(number, unchecked, greyed, whole)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(whole);
}

} // namespace horvane
