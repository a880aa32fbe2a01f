/*
 * Turns the typed port and maximum texts into the numbers a query uses, or none.
 */
#include "settings/TimeServerSettings.h"

#include "base/NumberText.h"

namespace horvane {

namespace {

// The TCP ports a server can listen on.
constexpr long long lowestPort = 1;
constexpr long long highestPort = 65535;

} // namespace

std::optional<long long> portNumber(const TimeServerSettings& settings) {
    double number = 0;
    long long port = 0;
    // Both steps must pass: "70000" parses as a number but falls outside 1 to 65535, so it gives
    // no port.
    if (!parseNumber(settings.port, number) ||
        !toWholeNumber(number, lowestPort, highestPort, port)) {
        return std::nullopt;
    }
    return port;
}

std::optional<double> deltaLimit(const TimeServerSettings& settings) {
    const double maximum = leadingNumber(settings.maximumDelta);
    if (maximum > 0) {
        return maximum;
    }
    return std::nullopt;
}

} // namespace horvane
