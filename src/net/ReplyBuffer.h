#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace horvane {

// What a socket keeps of what its peer sends until the program reads it: at
// most a fixed number of bytes, and nothing at all once the program has taken
// its reply. Whatever does not fit is dropped, so a peer that floods cannot
// make the program grow. It neither reads the socket nor knows what a reply
// looks like.
class ReplyBuffer {
public:
    // A daytime reply is one line of well under a hundred bytes: this much
    // unread holds it with its line end and room to spare.
    static constexpr std::size_t capacity = 512;

    // Keeps what fits of data; true when anything was kept.
    bool keep(std::string_view data);
    // Hands out what is kept and empties the buffer.
    std::string take();
    // From now on everything is dropped, and what is kept goes too.
    void dropFromNowOn();
    // A new connection: empty, keeping again.
    void reset();

    std::size_t size() const { return m_kept.size(); }
    bool empty() const { return m_kept.empty(); }
    bool dropping() const { return m_dropping; }

private:
    std::string m_kept;
    bool m_dropping = false;
};

} // namespace horvane
