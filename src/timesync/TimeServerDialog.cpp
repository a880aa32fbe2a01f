#include "timesync/TimeServerDialog.h"

#include "base/NumberText.h"
#include "ini/ProfileFile.h"
#include "ini/ProfileSnapshot.h"
#include "ports/Platform.h"
#include "settings/SettingsFile.h"
#include "timesync/ClockSyncPlan.h"
#include "timesync/DaytimeLayouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace horvane {

namespace {

const std::string section = "NTPSetup";

// A public list of time servers that answer on the daytime port, with the
// operator's rules for using them.
const std::string serverListAddress = "https://tf.nist.gov/tf-cgi/servers.cgi";

const std::string connectionErrorText = "Server already in use!";

// The TCP ports a server can listen on.
constexpr long long lowestPort = 1;
constexpr long long highestPort = 65535;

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

Rect lineTwips(double x1, double y1, double x2, double y2) {
    return twips(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

TimeServerDialog::TimeServerDialog(Platform& platform, SettingsPlace& settingsPlace)
    : Form("frmNTPSetup"), m_platform(platform), m_settingsPlace(settingsPlace) {
    buildLayout();
    cmdClose.onClick = [this] { cmdCloseClick(); };
    cmdCancel.onClick = [this] { cmdCancelClick(); };
    TcpClient& socket = platform.tcpClient();
    socket.onDataArrival = [this] { serverDataArrived(); };
    socket.onClose = [this] { serverClosed(); };
    socket.onError = [this](const std::string& description) { socketError(description); };
}

TimeServerDialog::~TimeServerDialog() {
    // The socket belongs to the platform and may outlive this dialog.
    TcpClient& socket = m_platform.tcpClient();
    socket.onDataArrival = nullptr;
    socket.onClose = nullptr;
    socket.onError = nullptr;
}

void TimeServerDialog::buildLayout() {
    style = FormStyle::FixedToolDialog;
    hasCloseBox = false;
    innerSize = {pixelsOfTwips(4485), pixelsOfTwips(2850)};
    setTitle("NTP Client Setup");
    setBackColour(rgb(0xC0, 0xC0, 0xC0));

    const struct {
        Control* control;
        const char* caption;
        Rect place;
    } captioned[] = {
        {&cmdClose, "&Close", twips(120, 45, 990, 315)},
        {&labelInfo1, "Get a list of servers at:", twips(1455, 165, 1575, 195)},
        {&cmdCancel, "C&ancel", twips(3360, 45, 990, 315)},
        {&textNTPInfo, "", twips(420, 435, 3615, 195)},
        {&Line2, "", lineTwips(60, 720, 4410, 720)},
        {&labelInfo2, "Be sure to read the policy before connecting to a NTP server!",
         twips(60, 825, 4365, 195)},
        {&Line1, "", lineTwips(60, 1110, 4410, 1110)},
        {&labelNTPServer, "NTP Server:", twips(150, 1260, 885, 195)},
        {&txtNTPServer, "", twips(1132, 1215, 3195, 285)},
        {&labelNTPPort, "NTP Port:", twips(330, 1545, 705, 195)},
        {&txtNTPPort, "", twips(1132, 1515, 570, 285)},
        {&labelPortDef, "Default: 13", twips(1755, 1560, 870, 195)},
        {&chkSetDate, "Set Date", twips(3397, 1575, 930, 240)},
        {&labelMaxDelta, "Max Delta:", twips(255, 1845, 765, 195)},
        {&txtMaxDelta, "", twips(1132, 1815, 570, 285)},
        {&labelMDSeconds, "seconds.", twips(1755, 1860, 810, 195)},
        {&chkSetTime, "Set Time", twips(3397, 1875, 930, 240)},
        {&Line3, "", lineTwips(60, 2190, 4410, 2190)},
        {&chkMaxDeltaWarn, "Warn me if Delta is above maximum.", twips(795, 2295, 2865, 240)},
        {&chkClockSetNotify, "Notify me when clock has been set.", twips(795, 2595, 2865, 240)},
    };
    for (const auto& entry : captioned) {
        entry.control->setCaption(entry.caption);
        entry.control->setPlace(entry.place);
        add(*entry.control);
    }

    cmdClose.isDefault = true;
    cmdCancel.isCancel = true;
    textNTPInfo.setText(serverListAddress);
    textNTPInfo.readOnly = true;
    textNTPInfo.border = BorderStyle::None;
    textNTPInfo.setAlignment(Alignment::Center);
    textNTPInfo.setForeColour(rgb(0xC0, 0x00, 0x00));
    for (TextBox* box : {&txtNTPServer, &txtNTPPort, &txtMaxDelta}) {
        box->border = BorderStyle::Single;
    }
    // Each box is read by the caption on its left, a label of its own.
    textNTPInfo.setAccessibleName(captionName(labelInfo1.caption()));
    txtNTPServer.setAccessibleName(captionName(labelNTPServer.caption()));
    txtNTPPort.setAccessibleName(captionName(labelNTPPort.caption()));
    txtMaxDelta.setAccessibleName(captionName(labelMaxDelta.caption()));
    txtNTPPort.setText("13");
    txtMaxDelta.setText("3600");
    for (CheckBox* box : {&chkSetDate, &chkSetTime, &chkMaxDeltaWarn, &chkClockSetNotify}) {
        box->setValue(CheckState::checked);
    }
}

void TimeServerDialog::fitNotes() {
    // The two notes take the size of their text in whatever font the platform has.
    for (Label* label : {&labelInfo1, &labelInfo2}) {
        const Size text = m_platform.measureText(label->font(), label->caption());
        label->setPlace({label->place().left, label->place().top, text.width, text.height});
    }
}

void TimeServerDialog::load() {
    load(ProfileSnapshot::read(m_settingsPlace.nameSettingsFile()));
}

void TimeServerDialog::load(const ProfileSnapshot& settings) {
    m_settingsPlace.nameSettingsFile();
    const auto read = [&](const Control& control, const std::string& current) {
        return settings.value(section, control.name(), current);
    };
    for (TextBox* box : {&txtNTPServer, &txtNTPPort, &txtMaxDelta}) {
        box->setText(read(*box, box->text()));
    }
    for (CheckBox* box : {&chkMaxDeltaWarn, &chkClockSetNotify, &chkSetDate, &chkSetTime}) {
        // A value that cannot be a check box value leaves the box as it is.
        if (const auto value = CheckState::ofText(read(*box, std::to_string(box->value())))) {
            box->setValue(*value);
        }
    }
}

void TimeServerDialog::cmdCloseClick() {
    const std::string& path = m_settingsPlace.nameSettingsFile();
    // One replacement of the file for the seven keys, as the same writes one by one would leave it.
    std::vector<ProfileEntry> entries;
    for (const TextBox* box : {&txtNTPServer, &txtNTPPort, &txtMaxDelta}) {
        entries.push_back({section, box->name(), box->text()});
    }
    for (const CheckBox* box : {&chkMaxDeltaWarn, &chkClockSetNotify, &chkSetDate, &chkSetTime}) {
        entries.push_back({section, box->name(), std::to_string(box->value())});
    }
    writeProfileStrings(entries, path, settingsSections());
    m_platform.hideWindow(*this);
}

void TimeServerDialog::cmdCancelClick() {
    load();
    m_platform.hideWindow(*this);
}

void TimeServerDialog::getNTPData() {
    TcpClient& socket = m_platform.tcpClient();
    socket.close();
    m_replyLine.start();
    // The two settings the user can mend are named; only what the socket
    // refuses on its own is the generic connection error.
    const std::string& host = txtNTPServer.text();
    if (host.empty()) {
        connectionError("No time server is set.");
        return;
    }
    if (!socket.setRemoteHost(host)) {
        connectionError(connectionErrorText);
        return;
    }
    double number = 0;
    long long port = 0;
    if (!parseNumber(txtNTPPort.text(), number) ||
        !toWholeNumber(number, lowestPort, highestPort, port)) {
        connectionError("The port must be a number from 1 to 65535.");
        return;
    }
    if (!socket.setRemotePort(port) || !socket.connect()) {
        connectionError(connectionErrorText);
    }
}

void TimeServerDialog::serverDataArrived() {
    TcpClient& socket = m_platform.tcpClient();
    std::optional<std::string> reply = m_replyLine.gather(socket.readAll());
    if (reply) {
        // Whatever follows the reply is of no use: the socket drops it from
        // now on, and gives the server a bounded time to close.
        socket.replyTaken();
        formatNTPData(*reply);
    }
}

void TimeServerDialog::serverClosed() {
    // A reply the server ended by closing, without a line end, is still a reply.
    if (std::optional<std::string> reply = m_replyLine.finish()) {
        formatNTPData(*reply);
    }
    m_platform.tcpClient().close();
    if (clockWasSet && chkClockSetNotify.value() == CheckState::checked) {
        m_platform.messageBox("Time was successfully set!", MessageIcon::None, "NTP Success");
    }
    clockWasSet = false;
}

void TimeServerDialog::socketError(const std::string& description) {
    m_platform.messageBox(description, MessageIcon::Error, "NTP Error!");
}

void TimeServerDialog::formatNTPData(std::string& tempData) {
    if (tempData.size() > DaytimeReplyLine::maxLineLength) {
        tempData.resize(DaytimeReplyLine::maxLineLength);
    }
    const std::int16_t setDate = chkSetDate.value();
    const std::int16_t setTime = chkSetTime.value();
    if (setDate == CheckState::unchecked && setTime == CheckState::unchecked) {
        m_platform.messageBox("The NTP Server Date & Time is:\r\n\r\n" + reportedText(tempData),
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
    Platform& platform = m_platform;
    // Everything the mode needs is read before anything is set, so that a
    // reply with a good time and a bad date leaves the clock as it was.
    const std::optional<ClockSyncTarget> target =
        planClockSync(DaytimeLayouts::read(tempData), mode, platform.now(), platform);
    if (!target) {
        dataError();
        return;
    }
    applyReply(*target);
}

void TimeServerDialog::applyReply(const ClockSyncTarget& target) {
    Platform& platform = m_platform;
    const double maximum = leadingNumber(txtMaxDelta.text());
    if (maximum > 0 && static_cast<double>(target.delta) > maximum) {
        clockWasSet = false;
        if (chkMaxDeltaWarn.value() == CheckState::checked) {
            platform.messageBox("Delta above Maximum", MessageIcon::Warning,
                                "NTP Synchronization Failed");
        }
        return;
    }
    // A date the system cannot hold is refused before the time is touched, so
    // the clock is never left with a new time on the old date.
    const CalendarDate& date = target.date;
    if (!platform.canSetDate(date.year, date.month, date.day)) {
        clockRefused(ClockChange::Refused);
        return;
    }
    ClockChange change =
        platform.setTimeOfDay(target.time.hour, target.time.minute, target.time.second);
    if (change == ClockChange::Done) {
        change = platform.setDate(date.year, date.month, date.day);
    }
    if (change != ClockChange::Done) {
        clockRefused(change);
        return;
    }
    clockWasSet = true;
}

void TimeServerDialog::connectionError(const std::string& text) {
    m_platform.messageBox(text, MessageIcon::Error, "NTP Connection Error!");
}

void TimeServerDialog::dataError() {
    m_platform.tcpClient().close();
    clockWasSet = false;
    m_platform.messageBox(dataErrorText, MessageIcon::Error, "NTP Data Error!");
}

void TimeServerDialog::clockRefused(ClockChange change) {
    // Only a refusal for want of the right is the user's to mend with rights;
    // any other (a date the system will not take) is the data's fault.
    if (change != ClockChange::NotPermitted) {
        dataError();
        return;
    }
    m_platform.tcpClient().close();
    clockWasSet = false;
    m_platform.messageBox(notPermittedText, MessageIcon::Error, "NTP Data Error!");
}

} // namespace horvane
