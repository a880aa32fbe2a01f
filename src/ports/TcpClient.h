#pragma once

#include "base/Types.h"

#include <functional>
#include <string>

namespace horvane {

// A TCP client socket for a peer that sends one short reply. Events arrive on
// the user-interface thread. It keeps only a few hundred bytes not yet read;
// whatever a peer sends beyond them is read and dropped. A connection made
// that has not been told replyTaken() within its reply deadline ends in the
// error event "Connection timed out".
class TcpClient {
public:
    virtual ~TcpClient() = default;
    virtual void close() = 0;
    virtual bool setRemoteHost(const std::string& host) = 0;
    virtual bool setRemotePort(long long port) = 0;
    virtual bool connect() = 0;
    virtual std::string readAll() = 0;
    // The reply has been taken: from now on everything that arrives is read
    // and dropped unseen, and a peer that has not closed within the close
    // wait is closed by the client, which then raises the close event as if
    // the peer had closed.
    virtual void replyTaken() = 0;
    std::function<void()> onDataArrival;
    std::function<void()> onClose;
    std::function<void(const std::string& description)> onError;
};

} // namespace horvane
