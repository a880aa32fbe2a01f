#pragma once

#include "form/Form.h"
#include "ports/WindowSystem.h"
#include "settings/SettingsPlace.h"
#include "settings/TimeServerSettings.h"

namespace horvane {

class ProfileSnapshot;

// The time server dialog: a view of the time server settings in force (TimeServerSettings),
// which it keeps for the program's queries (DaytimeQuery). Its controls show them and read them
// back; Close writes what they show into the section "NTPSetup" of the first clock's file and
// makes it the settings in force, Cancel reads the section again.
class TimeServerDialog : public Form {
public:
    // The dialog keeps its settings in the file of settingsPlace: the first clock's.
    TimeServerDialog(WindowSystem& windows, SettingsPlace& settingsPlace);

    // Reads the section over what the controls show, shows it and takes it as the settings in
    // force. Runs at start-up and from Cancel.
    void load();
    // The load at start-up, from the reading of the settings file the clock took.
    void load(const ProfileSnapshot& settings);

    void cmdCloseClick();
    void cmdCancelClick();

    // The settings in force: those read at start-up, closed with or read again by Cancel.
    const TimeServerSettings& settings() const { return m_settings; }

    // The controls show settings, and read back what they show.
    void showSettings(const TimeServerSettings& settings);
    TimeServerSettings shownSettings() const;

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

private:
    void buildLayout();

    WindowSystem& m_windows;
    SettingsPlace& m_settingsPlace;
    TimeServerSettings m_settings;
};

} // namespace horvane
