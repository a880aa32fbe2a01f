/*
 * Lists the faults that keep time server settings from a query, server before port, and words each
 * one for the user.
 */
#include "settings/TimeServerFaults.h"

namespace horvane {

std::string faultMessage(TimeServerFault fault) {
    switch (fault) {
    case TimeServerFault::NoServer:
        return "No time server is set.";
    case TimeServerFault::Port:
        break;
    }
    // Reached for Port, and for any value outside the enum.
    return "The port must be a number from 1 to 65535.";
}

std::vector<TimeServerFault> timeServerFaults(const TimeServerSettings& settings) {
    std::vector<TimeServerFault> faults;
    if (settings.server.empty()) {
        faults.push_back(TimeServerFault::NoServer);
    }
    if (!portNumber(settings)) {
        faults.push_back(TimeServerFault::Port);
    }
    return faults;
}

} // namespace horvane
