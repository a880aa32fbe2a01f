/*
 * Dialog for the time server settings. It builds its controls, then shows settings through one
 * table that binds each TimeServerSettings field to its control; showSettings and shownSettings
 * walk that table in opposite directions. load() reads the settings file over what the boxes show.
 * Close takes what the boxes show and writes it to the file. Cancel reloads the file, dropping
 * edits, and both buttons hide the window.
 */
#include "timesync/TimeServerDialog.h"

#include "ini/ProfileSnapshot.h"
#include "settings/FieldCount.h"
#include "settings/TimeServerFile.h"

#include <array>

namespace horvane {

namespace {

// A public list of time servers that answer on the daytime port, with the
// operator's rules for using them.
const std::string serverListAddress = "https://tf.nist.gov/tf-cgi/servers.cgi";

// Turns a line's two end points into the left, top, width and height that twips takes; the line
// from (60, 720) to (4410, 720) becomes width 4350 and height 0.
Rect lineTwips(double x1, double y1, double x2, double y2) {
    return twips(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

TimeServerDialog::TimeServerDialog(WindowSystem& windows, SettingsPlace& settingsPlace)
    : Form("frmNTPSetup"), m_windows(windows), m_settingsPlace(settingsPlace) {
    buildLayout();
    // Runs after buildLayout, because it writes into the controls; the file's values arrive only
    // when load() is called.
    showSettings(m_settings);
    cmdClose.onClick = [this] { cmdCloseClick(); };
    cmdCancel.onClick = [this] { cmdCancelClick(); };
}

void TimeServerDialog::buildLayout() {
    style = FormStyle::FixedToolDialog;
    hasCloseBox = false;
    // 4485 by 2850 twips, converted to pixels like every place below.
    innerSize = {pixelsOfTwips(4485), pixelsOfTwips(2850)};
    setTitle("NTP Client Setup");
    setBackColour(rgb(0xC0, 0xC0, 0xC0));

    // Places are left, top, width and height in twips, except the lines, which are given by their
    // two ends; lines and text boxes take an empty caption.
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

    // The keyboard's default and cancel keys reach Close and Cancel.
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
}

// Keeps each note's left and top and replaces only its width and height with the measured size of
// its caption.
void TimeServerDialog::fitNotes() {
    // The two notes take the size of their text in whatever font the platform has.
    for (Label* label : {&labelInfo1, &labelInfo2}) {
        const Size text = m_windows.measureText(label->font(), label->caption());
        label->setPlace({label->place().left, label->place().top, text.width, text.height});
    }
}

namespace {

using S = TimeServerSettings;
using C = TimeServerDialog;

// One setting in the dialog: how its control shows a value and reads it back.
struct Binding {
    // Plain function pointers, not captures, which lets the table below be constexpr.
    void (*show)(C&, const S&);
    void (*read)(const C&, S&);
};

// Each member-pointer pair yields its own captureless lambdas, which convert to the function
// pointers Binding holds.
template <std::string S::*field, TextBox C::*box> constexpr Binding textBox() {
    return {[](C& c, const S& s) { (c.*box).setText(s.*field); },
            [](const C& c, S& s) { s.*field = (c.*box).text(); }};
}

// SwitchMark goes to the box as its value() and comes back through ofValue.
template <SwitchMark S::*field, CheckBox C::*box> constexpr Binding markBox() {
    return {[](C& c, const S& s) { (c.*box).setValue((s.*field).value()); },
            [](const C& c, S& s) { s.*field = SwitchMark::ofValue((c.*box).value()); }};
}

// The int16 is copied unchanged both ways, so whatever check state the box holds is kept.
template <std::int16_t S::*field, CheckBox C::*box> constexpr Binding checkBox() {
    return {[](C& c, const S& s) { (c.*box).setValue(s.*field); },
            [](const C& c, S& s) { s.*field = (c.*box).value(); }};
}

// Every field of TimeServerSettings, in its order; the build holds the table to the fields.
constexpr auto bindings = std::to_array<Binding>({
    textBox<&S::server, &C::txtNTPServer>(),
    textBox<&S::port, &C::txtNTPPort>(),
    textBox<&S::maximumDelta, &C::txtMaxDelta>(),
    markBox<&S::warnAboveMaximum, &C::chkMaxDeltaWarn>(),
    markBox<&S::notifyWhenSet, &C::chkClockSetNotify>(),
    checkBox<&S::setDate, &C::chkSetDate>(),
    checkBox<&S::setTime, &C::chkSetTime>(),
});
// This checks only the count, not which fields are bound or in what order.
static_assert(bindings.size() == fieldCount<TimeServerSettings>(),
              "every time server setting has its control");

} // namespace

void TimeServerDialog::showSettings(const TimeServerSettings& settings) {
    for (const Binding& binding : bindings) {
        binding.show(*this, settings);
    }
}

TimeServerSettings TimeServerDialog::shownSettings() const {
    // Every field is overwritten by the loop, so the starting values do not reach the result.
    TimeServerSettings settings;
    for (const Binding& binding : bindings) {
        binding.read(*this, settings);
    }
    return settings;
}

void TimeServerDialog::load() {
    load(ProfileSnapshot::read(m_settingsPlace.nameSettingsFile()));
}

void TimeServerDialog::load(const ProfileSnapshot& settings) {
    m_settingsPlace.nameSettingsFile();
    // A key the file lacks keeps what the box shows, typed or not.
    m_settings = readTimeServerSettings(settings, shownSettings());
    // The boxes then show exactly what m_settings holds.
    showSettings(m_settings);
}

void TimeServerDialog::cmdCloseClick() {
    // m_settings matches what is written to the file.
    m_settings = shownSettings();
    // One replacement of the file for every key, as the same writes one by one would leave it.
    writeTimeServerSettings(m_settings, m_settingsPlace.nameSettingsFile());
    m_windows.hideWindow(*this);
}

void TimeServerDialog::cmdCancelClick() {
    // A key the file lacks keeps what the box shows, so a port typed for a missing key stays after
    // Cancel.
    load();
    m_windows.hideWindow(*this);
}

} // namespace horvane
