#pragma once

#include "ports/SystemClock.h"
#include "settings/TimeServerSettings.h"
#include "timesync/ClockSyncPlan.h"
#include "timesync/DaytimeReplyLine.h"

#include <string>

namespace horvane {

class MessageBoxes;
class TcpClient;

// The daytime query: connects to the time server settings' server on the socket, gathers the
// one reply line, and reports it, refuses it or sets the clock from it as the settings say,
// telling the user in message boxes; the success notice waits for the server's close. It never
// sends anything to the server; the socket bounds how long a query waits and how much it keeps.
// A query runs on the settings it was started with.
class DaytimeQuery {
public:
    DaytimeQuery(TcpClient& socket, SystemClock& clock, MessageBoxes& messages);
    ~DaytimeQuery();
    DaytimeQuery(const DaytimeQuery&) = delete;
    DaytimeQuery& operator=(const DaytimeQuery&) = delete;

    // Ends any query still running, without a word, and starts one on settings; the socket's
    // events carry it on. Settings with a fault (timeServerFaults) are told of and connect to
    // nothing.
    void start(const TimeServerSettings& settings);

    // Reports, refuses or sets the clock from line, the server's reply, as the settings say. The
    // line is cut in place first to the longest a reply line is ever kept
    // (DaytimeReplyLine::maxLineLength); the layouts are read from all of it, and the report
    // shows its first 24 characters.
    void takeReply(std::string& line);

    // The socket's three events: data from the server (handled once it makes the reply line),
    // the server's close (a reply cut short by it still counts, then the success notice), and
    // an error the socket reports.
    void serverDataArrived();
    void serverClosed();
    void socketError(const std::string& description);

    // True from a reply that set the clock until the next close event or error.
    bool clockWasSet = false;

private:
    void connectionError(const std::string& text);
    void dataError();
    void clockRefused(ClockChange change);
    void applyReply(const ClockSyncTarget& target);

    TcpClient& m_socket;
    SystemClock& m_clock;
    MessageBoxes& m_messages;
    TimeServerSettings m_settings;
    DaytimeReplyLine m_replyLine;
};

} // namespace horvane
