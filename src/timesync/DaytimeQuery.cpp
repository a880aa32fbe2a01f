#include "timesync/DaytimeQuery.h"

#include "ports/MessageBoxes.h"
#include "ports/SystemClock.h"
#include "ports/TcpClient.h"
#include "settings/TimeServerFaults.h"
#include "timesync/DaytimeLayouts.h"

#include <optional>
#include <vector>

namespace horvane {

namespace {

const std::string connectionErrorText = "Server already in use!";

const std::string dataErrorText = "Invalid incoming data. Check your NTP Port ID.";

const std::string notPermittedText = "The system refused to set the clock. Run Horvane with the "
                                     "right to set the system time (for example CAP_SYS_TIME).";

// The report shows the line as far as the classic layout goes: weekday, date, time and year.
constexpr std::size_t reportedCharacters = 24;

// The first reportedCharacters characters of a line, never cut inside one (UTF-8).
std::string reportedText(const std::string& line) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > reportedCharacters) {
            return line.substr(0, i);
        }
    }
    return line;
}

} // namespace

DaytimeQuery::DaytimeQuery(TcpClient& socket, SystemClock& clock, MessageBoxes& messages)
    : m_socket(socket), m_clock(clock), m_messages(messages) {
    socket.onDataArrival = [this] { serverDataArrived(); };
    socket.onClose = [this] { serverClosed(); };
    socket.onError = [this](const std::string& description) { socketError(description); };
}

DaytimeQuery::~DaytimeQuery() {
    // The socket belongs to the platform and may outlive this query.
    m_socket.onDataArrival = nullptr;
    m_socket.onClose = nullptr;
    m_socket.onError = nullptr;
}

void DaytimeQuery::start(const TimeServerSettings& settings) {
    m_socket.close();
    m_replyLine.start();
    m_settings = settings;
    // The faults the user can mend are named, nothing to connect to first; only what the socket
    // refuses on its own is the generic connection error.
    const std::vector<TimeServerFault> faults = timeServerFaults(settings);
    if (!faults.empty() && faults.front() == TimeServerFault::NoServer) {
        connectionError(faultMessage(faults.front()));
        return;
    }
    if (!m_socket.setRemoteHost(settings.server)) {
        connectionError(connectionErrorText);
        return;
    }
    if (!faults.empty()) {
        connectionError(faultMessage(faults.front()));
        return;
    }
    if (!m_socket.setRemotePort(*portNumber(settings)) || !m_socket.connect()) {
        connectionError(connectionErrorText);
    }
}

void DaytimeQuery::serverDataArrived() {
    std::optional<std::string> reply = m_replyLine.gather(m_socket.readAll());
    if (reply) {
        // Whatever follows the reply is of no use: the socket drops it from
        // now on, and gives the server a bounded time to close.
        m_socket.replyTaken();
        takeReply(*reply);
    }
}

void DaytimeQuery::serverClosed() {
    // A reply the server ended by closing, without a line end, is still a reply.
    if (std::optional<std::string> reply = m_replyLine.finish()) {
        takeReply(*reply);
    }
    m_socket.close();
    if (clockWasSet && m_settings.notifyWhenSet.on()) {
        m_messages.messageBox("Time was successfully set!", MessageIcon::None, "NTP Success");
    }
    clockWasSet = false;
}

void DaytimeQuery::socketError(const std::string& description) {
    m_messages.messageBox(description, MessageIcon::Error, "NTP Error!");
}

void DaytimeQuery::takeReply(std::string& line) {
    if (line.size() > DaytimeReplyLine::maxLineLength) {
        line.resize(DaytimeReplyLine::maxLineLength);
    }
    const std::int16_t setDate = m_settings.setDate;
    const std::int16_t setTime = m_settings.setTime;
    if (setDate == CheckState::unchecked && setTime == CheckState::unchecked) {
        m_messages.messageBox("The NTP Server Date & Time is:\r\n\r\n" + reportedText(line),
                              MessageIcon::Information, "Report...");
        return;
    }
    // Only "Set Date" alone keeps the local time, only "Set Time" alone the
    // local date; every other pair takes both from the server.
    const SyncMode mode = setDate == CheckState::checked && setTime == CheckState::unchecked
                              ? SyncMode::DateOnly
                          : setDate == CheckState::unchecked && setTime == CheckState::checked
                              ? SyncMode::TimeOnly
                              : SyncMode::DateAndTime;
    // Everything the mode needs is read before anything is set, so that a
    // reply with a good time and a bad date leaves the clock as it was.
    const std::optional<ClockSyncTarget> target =
        planClockSync(DaytimeLayouts::read(line), mode, m_clock.now(), m_clock);
    if (!target) {
        dataError();
        return;
    }
    applyReply(*target);
}

void DaytimeQuery::applyReply(const ClockSyncTarget& target) {
    const std::optional<double> limit = deltaLimit(m_settings);
    if (limit && static_cast<double>(target.delta) > *limit) {
        clockWasSet = false;
        if (m_settings.warnAboveMaximum.on()) {
            m_messages.messageBox("Delta above Maximum", MessageIcon::Warning,
                                  "NTP Synchronization Failed");
        }
        return;
    }
    // A date the system cannot hold is refused before the time is touched, so
    // the clock is never left with a new time on the old date.
    const CalendarDate& date = target.date;
    if (!m_clock.canSetDate(date.year, date.month, date.day)) {
        clockRefused(ClockChange::Refused);
        return;
    }
    ClockChange change =
        m_clock.setTimeOfDay(target.time.hour, target.time.minute, target.time.second);
    if (change == ClockChange::Done) {
        change = m_clock.setDate(date.year, date.month, date.day);
    }
    if (change != ClockChange::Done) {
        clockRefused(change);
        return;
    }
    clockWasSet = true;
}

void DaytimeQuery::connectionError(const std::string& text) {
    m_messages.messageBox(text, MessageIcon::Error, "NTP Connection Error!");
}

void DaytimeQuery::dataError() {
    m_socket.close();
    clockWasSet = false;
    m_messages.messageBox(dataErrorText, MessageIcon::Error, "NTP Data Error!");
}

void DaytimeQuery::clockRefused(ClockChange change) {
    // Only a refusal for want of the right is the user's to mend with rights;
    // any other (a date the system will not take) is the data's fault.
    if (change != ClockChange::NotPermitted) {
        dataError();
        return;
    }
    m_socket.close();
    clockWasSet = false;
    m_messages.messageBox(notPermittedText, MessageIcon::Error, "NTP Data Error!");
}

} // namespace horvane
