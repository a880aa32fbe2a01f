#pragma once

#include "net/SocketAddress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// Finds the stream addresses of a host for a port. A numeric address is found at once; a name
// goes to the system's resolver on a short-lived thread of its own, so that a slow name server
// never holds up the caller, who watches descriptor() for reading and then asks read(). The
// thread knows nothing of its lookup: one cancelled or destroyed meanwhile makes its answer
// fail quietly.
class HostLookup {
public:
    HostLookup() = default;
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;
    ~HostLookup() { cancel(); }

    // The addresses of a numeric host (an IPv4 or IPv6 address), found without a name server;
    // none for a name.
    static std::vector<SocketAddress> numeric(const std::string& host, std::uint16_t port);

    // Starts looking a name up: 0, or the error number of why it could not start.
    int start(const std::string& host, std::uint16_t port);
    // Readable when some of the answer has come; -1 with no lookup under way.
    int descriptor() const { return m_fd; }
    // What has come of the answer: nothing while the rest is on its way; once it is whole, the
    // addresses found (none when the host was not found) and the lookup is over.
    std::optional<std::vector<SocketAddress>> read();
    // Ends a lookup under way; its answer is never read.
    void cancel();

private:
    int m_fd = -1;
    std::string m_reply;
};

} // namespace horvane
