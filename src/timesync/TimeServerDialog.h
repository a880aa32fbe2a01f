#pragma once

#include "form/Form.h"
#include "ports/Platform.h"
#include "settings/SettingsPlace.h"
#include "timesync/ClockSyncPlan.h"
#include "timesync/DaytimeReplyLine.h"

#include <string>

namespace horvane {

class ProfileSnapshot;

// The time server dialog: its controls are the only store of the server
// settings, Close and Cancel write or re-read the section "NTPSetup", and it
// runs the daytime query on the platform's socket (connect, gather the one
// reply line, report, refuse or set the clock, announce on the server's close).
// It never sends anything to the server; the socket bounds how long a query
// waits and how much it keeps. The settings are read from the controls at the
// moment each step needs them.
class TimeServerDialog : public Form {
public:
    // The dialog keeps its settings in the file of settingsPlace: the first clock's.
    TimeServerDialog(Platform& platform, SettingsPlace& settingsPlace);
    ~TimeServerDialog() override;

    // Reads the section into the controls. Runs at start-up and from Cancel.
    void load();
    // The load at start-up, from the reading of the settings file the clock took.
    void load(const ProfileSnapshot& settings);

    void cmdCloseClick();
    void cmdCancelClick();

    // Starts a query; the socket's events carry it on.
    void getNTPData();
    // Reports, refuses or sets the clock from tempData, the server's reply line,
    // as the check boxes say. The line is cut in place first to the longest a
    // reply line is ever kept (DaytimeReplyLine::maxLineLength); the layouts
    // are read from all of it, and the report shows its first 24 characters.
    void formatNTPData(std::string& tempData);

    // The socket's three events: data from the server (handled once it makes
    // the reply line), the server's close (a reply cut short by it still
    // counts, then the success notice), and an error the socket reports.
    void serverDataArrived();
    void serverClosed();
    void socketError(const std::string& description);

    Button cmdClose{"cmdClose"};
    Label labelInfo1{"labelInfo1"};
    Button cmdCancel{"cmdCancel"};
    TextBox textNTPInfo{"textNTPInfo"};
    Line Line2{"Line2"};
    Label labelInfo2{"labelInfo2"};
    Line Line1{"Line1"};
    Label labelNTPServer{"labelNTPServer"};
    TextBox txtNTPServer{"txtNTPServer"};
    Label labelNTPPort{"labelNTPPort"};
    TextBox txtNTPPort{"txtNTPPort"};
    Label labelPortDef{"labelPortDef"};
    CheckBox chkSetDate{"chkSetDate"};
    Label labelMaxDelta{"labelMaxDelta"};
    TextBox txtMaxDelta{"txtMaxDelta"};
    Label labelMDSeconds{"labelMDSeconds"};
    CheckBox chkSetTime{"chkSetTime"};
    Line Line3{"Line3"};
    CheckBox chkMaxDeltaWarn{"chkMaxDeltaWarn"};
    CheckBox chkClockSetNotify{"chkClockSetNotify"};

    // Sizes the two notes to their text, before the dialog is shown: the dialog exists from
    // start-up for its settings, and measuring there would load the dialogs' font before the
    // first clock is drawn.
    void fitNotes();

    // True from a reply that set the clock until the next close event or error.
    bool clockWasSet = false;

private:
    void buildLayout();
    void connectionError(const std::string& text);
    void dataError();
    void clockRefused(ClockChange change);
    void applyReply(const ClockSyncTarget& target);

    Platform& m_platform;
    SettingsPlace& m_settingsPlace;
    DaytimeReplyLine m_replyLine;
};

} // namespace horvane
