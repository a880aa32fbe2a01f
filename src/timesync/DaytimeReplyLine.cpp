/*
 * Gathers a server's bytes into the one reply line. start() clears it for a new connection,
 * gather() appends until a line end or the cap, and finish() yields a line the close cut short.
 * handOver() marks the line as given, so every later gather or finish returns nothing until
 * start().
 */
#include "timesync/DaytimeReplyLine.h"

#include <utility>

namespace horvane {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

void DaytimeReplyLine::start() {
    m_line.clear();
    m_handedOver = false;
}

std::optional<std::string> DaytimeReplyLine::gather(std::string_view data) {
    if (m_handedOver) {
        return std::nullopt;
    }
    for (const char c : data) {
        if (isLineEnd(c)) {
            // Some servers open with a line end; only the first line with text counts.
            if (m_line.empty()) {
                continue;
            }
            return handOver();
        }
        m_line += c;
        // The cap is checked after each append, so the line never grows past maxLineLength; a
        // 128-character line is handed over before its line end arrives.
        if (m_line.size() == maxLineLength) {
            return handOver();
        }
    }
    return std::nullopt;
}

std::optional<std::string> DaytimeReplyLine::finish() {
    if (m_handedOver || m_line.empty()) {
        return std::nullopt;
    }
    return handOver();
}

std::optional<std::string> DaytimeReplyLine::handOver() {
    m_handedOver = true;
    return std::exchange(m_line, std::string());
}

} // namespace horvane
