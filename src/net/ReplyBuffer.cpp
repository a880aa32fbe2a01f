/*
 * Keeps at most capacity bytes; keep appends nothing while dropping, and only reset clears the
 * dropping flag.
 */
#include "net/ReplyBuffer.h"

#include <algorithm>
#include <utility>

namespace horvane {

bool ReplyBuffer::keep(std::string_view data) {
    // With 500 bytes kept and 40 arriving, room is 12, so 12 bytes are kept and 28 dropped.
    const std::size_t room = m_dropping ? 0 : capacity - m_kept.size();
    const std::size_t kept = std::min(room, data.size());
    m_kept.append(data.data(), kept);
    return kept > 0;
}

std::string ReplyBuffer::take() {
    return std::exchange(m_kept, std::string());
}

void ReplyBuffer::dropFromNowOn() {
    m_dropping = true;
    m_kept.clear();
}

void ReplyBuffer::reset() {
    m_dropping = false;
    m_kept.clear();
}

} // namespace horvane
