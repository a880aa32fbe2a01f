/*
 * Holds the dialogs every clock shares and shows each one modally over the clock that asked. load
 * must run before showTimeServerSetup, synchroniseTime or timeServerSetup, since it makes the time
 * server dialog and the daytime query they use; the about box and the zone dialog are built afresh
 * on each call. destroyWindows takes the time server dialog's window away only once, guarded by
 * m_windowsDestroyed, so the destructor's call after an earlier one does nothing.
 */
#include "program/SharedDialogs.h"

#include "about/AboutBox.h"
#include "clock/ClockWindow.h"
#include "ports/Platform.h"
#include "timesync/DaytimeQuery.h"
#include "timesync/TimeServerDialog.h"
#include "zone/ZoneDialog.h"

namespace horvane {

SharedDialogs::SharedDialogs(Platform& platform, const ProgramState& state)
    : m_platform(platform), m_state(state) {}

SharedDialogs::~SharedDialogs() {
    destroyWindows();
}

void SharedDialogs::destroyWindows() {
    if (m_timeServer && !m_windowsDestroyed) {
        m_platform.destroyWindow(*m_timeServer);
        m_windowsDestroyed = true;
    }
}

void SharedDialogs::load(SettingsPlace& firstClockPlace, const ProfileSnapshot& settings) {
    m_timeServer = std::make_unique<TimeServerDialog>(m_platform, firstClockPlace);
    m_timeServer->load(settings);
    m_daytimeQuery = std::make_unique<DaytimeQuery>(m_platform.tcpClient(), m_platform, m_platform);
}

void SharedDialogs::showTimeServerSetup(ClockWindow& clock) {
    m_timeServer->fitNotes();
    clock.stackDialog(*m_timeServer);
    m_platform.showModal(*m_timeServer, clock);
}

void SharedDialogs::synchroniseTime() {
    m_daytimeQuery->start(m_timeServer->settings());
}

void SharedDialogs::showAbout(ClockWindow& clock) {
    AboutBox about(m_platform, m_state);
    // The about box lives only for this call: its window is made, loaded with the clock's stacking
    // and shown modally, then destroyed before the box goes out of scope.
    m_platform.createWindow(about);
    about.load(clock.dialogStacking());
    m_platform.showModal(about, clock);
    m_platform.destroyWindow(about);
}

std::optional<ZoneChoice> SharedDialogs::chooseTimeZone(ClockWindow& clock) {
    ZoneDialog dialog(m_platform);
    const ClockSettings& settings = clock.settings();
    // The dialog starts from the clock's current zone and caption.
    return dialog.choose({settings.timeZone, settings.caption}, clock, clock.dialogStacking());
}

} // namespace horvane
