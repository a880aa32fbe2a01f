#pragma once

#include "settings/TimeServerSettings.h"

#include <string>
#include <vector>

namespace horvane {

// Why a query cannot start from the time server settings, in the order the user is told of them.
enum class TimeServerFault { NoServer, Port };

// The message that tells the user of a fault.
std::string faultMessage(TimeServerFault fault);

// Every fault of settings, in the order above: no server named, a port that is none
// (portNumber). The maximum and the boxes have none: any text of the maximum is a limit or none.
// A query tells the first, and connects only to settings without one.
std::vector<TimeServerFault> timeServerFaults(const TimeServerSettings& settings);

} // namespace horvane
