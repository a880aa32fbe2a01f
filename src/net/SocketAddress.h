#pragma once

#include <sys/socket.h>

namespace horvane {

// One address a socket can connect to, as the resolver gives it.
struct SocketAddress {
    socklen_t length = 0;
    sockaddr_storage bytes{};
};

} // namespace horvane
