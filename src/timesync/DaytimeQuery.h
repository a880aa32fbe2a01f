#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace horvane {

// The reply side of one daytime query: gathers what the server sends on one
// connection into the one line that is the reply and hands that line out once,
// however TCP splits it. It keeps at most replyLength characters, so a server
// that never sends a line end cannot make it grow. It does not own the socket,
// read the dialog's settings, set the clock or show anything: frmNTPSetup does.
class DaytimeQuery {
public:
    // The reply's date and time sit in its first 24 characters; nothing after
    // them is ever looked at.
    static constexpr std::size_t replyLength = 24;

    // A new connection: forgets whatever the previous one sent.
    void start();

    // Takes data that arrived. Returns the reply once, as soon as a line end or
    // replyLength characters have come; afterwards everything is ignored.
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

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Cuts the pieces out of the (at most 24 character) reply text. Counted so
// that they land on the daytime layout "Sun Dec 13 07:21:22 2026" for a full
// line, and counted from the end of a shorter one.
std::string datePieceOf(std::string_view reply);
std::string timePieceOf(std::string_view reply);

// "hh:mm:ss", two digits each, on the 24-hour clock. Anything else is nothing.
std::optional<ClockTime> readTimePiece(std::string_view piece);

// English month abbreviation (any letter case, whatever the regional settings),
// day of one or two digits, four-digit year, separated by blanks; the date must
// exist in the Gregorian calendar. Anything else is nothing.
std::optional<CalendarDate> readDatePiece(std::string_view piece);

} // namespace horvane
