#pragma once

#include "base/CheckState.h"
#include "settings/CheckMark.h"

#include <cstdint>
#include <optional>
#include <string>

namespace horvane {

// The settings of the time server query as plain values, each at its default: what the section
// "NTPSetup" of the first clock's file stores, the time server dialog shows and a query takes.
// The three boxes are held as typed, since the file keeps what the user typed and a port or
// maximum that is no number is the query's to refuse or pass over (portNumber, deltaLimit; the
// checks are timeServerFaults). The boxes of Set Date and Set Time are held as the file holds
// them: a greyed one is neither on nor off, and beside a clear one takes both pieces from the
// server, so no CheckMark counts it.
struct TimeServerSettings {
    // The server's name or address.
    std::string server;
    // The daytime port, as typed.
    std::string port = "13";
    // The largest change in seconds a query may make, as typed; none when it holds no number
    // above 0.
    std::string maximumDelta = "3600";
    SwitchMark warnAboveMaximum = true;
    SwitchMark notifyWhenSet = true;
    // CheckState values: which pieces of the clock a query takes from the server.
    std::int16_t setDate = CheckState::checked;
    std::int16_t setTime = CheckState::checked;

    bool operator==(const TimeServerSettings&) const = default;
};

// The port a query connects to: a whole number from 1 to 65535, fractions rounding half to
// even, blanks around it allowed; none when the text is no port.
std::optional<long long> portNumber(const TimeServerSettings& settings);

// The largest change in seconds a query may make: the maximum's leading number when it is above
// 0, so that a text that holds none, 0 or a negative number sets no limit.
std::optional<double> deltaLimit(const TimeServerSettings& settings);

} // namespace horvane
