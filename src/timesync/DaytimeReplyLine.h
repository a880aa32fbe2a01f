#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace horvane {

// The reply side of one daytime query: gathers what the server sends on one
// connection into the one line that is the reply and hands that line out once,
// however TCP splits it. It keeps at most maxLineLength characters, so a
// server that never sends a line end cannot make it grow. It does not own the
// socket, read the layouts, read the dialog's settings, set the clock or show
// anything.
class DaytimeReplyLine {
public:
    // The longest layout read, NIST's, is about 50 characters; 128 holds any
    // real server's line with room to spare and bounds what one connection can
    // make the program keep.
    static constexpr std::size_t maxLineLength = 128;

    // A new connection: forgets whatever the previous one sent.
    void start();

    // Takes data that arrived. Returns the reply once, as soon as a line end or
    // maxLineLength characters have come; afterwards everything is ignored.
    std::optional<std::string> gather(std::string_view data);

    // The server closed the connection: returns what was gathered if no reply
    // has been handed out yet and something came, once.
    std::optional<std::string> finish();

    std::size_t gatheredSize() const { return m_line.size(); }

private:
    std::optional<std::string> handOver();

    std::string m_line;
    bool m_handedOver = false;
};

} // namespace horvane
