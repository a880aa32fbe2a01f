#pragma once

namespace horvane {

// Wakes when the peer closes or resets a connection, never for its data: an epoll set of the
// one socket, watched for its hang-up alone. A client that has all it wants of a peer watches
// this instead of the socket, so that a peer that goes on sending is held back by TCP's own
// flow control and costs no wake-ups.
class HangUpWatch {
public:
    HangUpWatch() = default;
    HangUpWatch(const HangUpWatch&) = delete;
    HangUpWatch& operator=(const HangUpWatch&) = delete;
    ~HangUpWatch() { stop(); }

    // Watches socket; false when the watch could not be set up.
    bool watch(int socket);
    // Readable once the peer has hung up; -1 when nothing is watched.
    int descriptor() const { return m_fd; }
    void stop();

private:
    int m_fd = -1;
};

} // namespace horvane
