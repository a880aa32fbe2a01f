#include "clock/ClockWindow.h"

#include "clock/ClockFrame.h"
#include "clock/ClockLook.h"
#include "clock/DesktopPlacement.h"
#include "clock/ProgramActions.h"
#include "clock/ShownCaption.h"
#include "ports/Platform.h"
#include "settings/SettingsParts.h"

namespace horvane {

namespace {

// The window as designed, before the first sizing: a layout it cannot take at start-up leaves
// the layout of this geometry in force.
constexpr Rect designWindow{200, 333, 226, 156};
constexpr Rect designLabel{17, 12, 167, 94};

// The settings in force before the first apply: the design's layout, no BMT offset yet, and the
// date alone, which the first settings fall back on where they cannot be taken.
ClockSettings designSettings() {
    ClockSettings s;
    s.border = (designWindow.width - designLabel.width) / 2;
    s.width = designLabel.width + 2 * s.border;
    s.height = designLabel.height + 2 * s.border;
    s.left = designWindow.left;
    s.top = designWindow.top;
    s.bmtOffset = 0;
    s.dateShown = true;
    s.timeShown = false;
    return s;
}

} // namespace

ClockWindow::ClockWindow(Platform& platform, Form& popupMenu, ProgramActions& program)
    : Form("frmHorvane"), m_platform(platform), m_popupMenu(popupMenu), m_program(program),
      m_settings(designSettings()), m_text(platform, platform),
      m_picture(platform, platform, *this, lblClock),
      m_stacking(platform, *this, m_settings.stackingMarks.stacking()),
      m_mouse(platform, *this, m_stacking) {
    style = FormStyle::Borderless;
    innerSize = {designWindow.width, designWindow.height};
    setBackColour(rgb(0xFF, 0xFF, 0xFF));
    lblClock.setBackColour(0);
    lblClock.setForeColour(0x00816850);
    lblClock.setFont({"MS Serif", true, false, 12});
    lblClock.setAlignment(Alignment::Center);
    lblClock.setPlace(designLabel);
    add(lblClock);
}

ClockWindow::~ClockWindow() {
    m_platform.destroyWindow(*this);
}

void ClockWindow::load(const ClockSettings& settings) {
    m_platform.createWindow(*this); // a tool window: no taskbar entry, no task switcher
    m_platform.setWindowRect(*this, designWindow);
    apply(settings);
}

void ClockWindow::closeRequested() {
    m_program.windowClosed(*this);
}

// Each part of the window follows only the settings it shows, so that a menu command changing one
// setting, or settings applied again unchanged, redraw and move nothing else.
void ClockWindow::apply(const ClockSettings& settings, Applying applying) {
    const ClockSettings before = m_settings;
    const bool first = !m_applied;
    const bool afresh = first || applying == Applying::Everything;
    m_applied = true;
    m_settings = settings;
    // Internet time turned on from the menu shows the time until the display choice is applied
    // again; only that, or applying everything, decides afresh which of date and time shows.
    const bool displayTime = m_clock.displayTime;
    m_clock = stateFor(settings, m_clock);
    if (!afresh && settings.dateShown == before.dateShown &&
        settings.timeShown == before.timeShown) {
        m_clock.displayTime = displayTime;
    }
    lblClock.setAlignment(settings.alignment);
    lblClock.setBackColour(settings.backColour);
    setBackColour(settings.borderColour);
    lblClock.setForeColour(settings.textColour);
    lblClock.setFont(clockFont(settings.font));
    if (first || settings.timeZone != before.timeZone) {
        m_text.takeZone(settings.timeZone);
    }
    const std::string textBefore = lblClock.caption();
    updateClock();
    if (afresh || !sameIn(SettingsPart::Layout | SettingsPart::Measure, settings, before) ||
        (settings.autoSize && lblClock.caption() != textBefore)) {
        takeLayout(before);
    }
    if (afresh || settings.picturePath != before.picturePath ||
        settings.autoSize != before.autoSize || m_settings.width != before.width ||
        m_settings.height != before.height) {
        applyBackgroundPicture();
    }
    if (afresh || settings.stackingMarks.stacking() != before.stackingMarks.stacking()) {
        m_stacking.apply(settings.stackingMarks.stacking());
    }
    // The look follows the colours too (the outline's, and a shaped window's edges).
    m_picture.setSeeThrough(settings.seeThrough);
    WindowLook look = lookOf(settings);
    // Letting every click through a clock that nothing can reach again would strand it: it stays
    // clickable instead, keeping the setting for a desktop that has a way back.
    const bool stranded = look.clickThrough && !m_program.clickThroughCanBeUndone();
    look.clickThrough = look.clickThrough && !stranded;
    m_platform.setWindowLook(*this, look);
    if (stranded) {
        m_program.clickThroughKeptClickable();
    }
}

// A layout the window cannot take leaves the one in force, in the window and in its settings.
void ClockWindow::takeLayout(const ClockSettings& before) {
    if (!layoutFault(m_settings, *this)) {
        reSizeForm();
        return;
    }
    putBack(SettingsPart::Layout, m_settings, before);
    m_clock.autoSize = before.autoSize.on();
}

// The clock's own picture, drawn at the window's size; an auto-sized clock shows none.
void ClockWindow::applyBackgroundPicture() {
    const ClockSettings& s = m_settings;
    m_picture.show(s.autoSize ? std::string() : s.picturePath, {s.width, s.height}, s.seeThrough);
}

void ClockWindow::showTime() {
    m_clock.displayTime = true;
    updateClock();
    if (m_clock.autoSize) {
        reSizeForm();
    }
}

bool ClockWindow::takes(const ClockSettings& settings) const {
    const std::string text = settings.autoSize ? textFor(settings) : std::string();
    return windowSystemTakes(settings, text, m_platform);
}

std::string ClockWindow::textFor(const ClockSettings& settings) const {
    if (m_applied && sameIn(SettingsPart::Text, settings, m_settings)) {
        return lblClock.caption();
    }
    ClockState state = stateFor(settings, m_clock);
    const std::shared_ptr<const ZoneRules> zone = m_text.zoneFor(settings.timeZone);
    return m_text.compose(state, zone.get(), settings.internetTime);
}

void ClockWindow::updateClock() {
    // Whatever changed what the clock shows redraws it here, so the timer hears of it here.
    if (const TextTiming timing = textTiming(); timing != m_toldTiming) {
        m_toldTiming = timing;
        m_program.textTimingChanged();
    }
    setClockText(m_text.compose(m_clock, m_settings.internetTime));
}

void ClockWindow::setClockText(const std::string& text) {
    lblClock.setCaption(text);
    // The clock says what a screen reader reads, whatever draws the text: the text as it is
    // shown, line break and all. The window's title names the clock instead, and holds still.
    lblClock.setAccessibleName(withoutIsolation(text));
}

void ClockWindow::tick() {
    if (m_clock.displayTime || m_clock.displayBoth) {
        updateClock();
    }
}

TextTiming ClockWindow::textTiming() const {
    return m_text.timing(m_clock, m_settings.internetTime);
}

// A layout the window cannot take keeps the one in force; the setup dialog has told the user
// before the settings came here. An auto-sized clock writes the size it takes into its settings.
void ClockWindow::reSizeForm() {
    ClockSettings& s = m_settings;
    if (layoutFault(s, *this)) {
        return;
    }
    const ClockFrame frame = frameFor(s, lblClock.caption(), m_platform);
    if (s.autoSize) {
        s.width = frame.window.width;
        s.height = frame.window.height;
    }
    lblClock.setPlace(frame.label);
    m_platform.setWindowRect(*this, frame.window);
    clampToScreen();
}

void ClockWindow::clampToScreen() {
    Platform& platform = m_platform;
    const Rect w = placeOnDesktop(platform.windowRect(*this), platform.monitors());
    platform.setWindowRect(*this, w);
    m_settings.left = w.left;
    m_settings.top = w.top;
}

void ClockWindow::mouseDown(MouseButton button, double x, double y, const Control* element) {
    m_mouse.press(button, x, y, element);
}

void ClockWindow::mouseMove(double x, double y) {
    m_mouse.move(x, y, m_clock.dragEnabled);
}

// Wherever a drag left the clock, it stays on the desktop, and the settings keep its place.
void ClockWindow::mouseUp(double x, double y) {
    m_mouse.release(x, y);
    clampToScreen();
    m_stacking.released();
}

// The way back to a clock that lets clicks through: its menu, from its icon in the tray.
void ClockWindow::trayIconClicked() {
    openMenu();
}

void ClockWindow::openMenu() {
    m_program.menuOpening(*this);
    m_platform.showPopupMenu(m_popupMenu, *this);
}

// A click swaps date and time when one of them is shown; the settings keep the swap.
void ClockWindow::swapDateAndTime() {
    const bool showTime = !m_clock.displayTime;
    m_settings.timeShown = showTime;
    m_settings.dateShown = !showTime;
    m_clock.displayTime = showTime;
    updateClock();
    if (m_clock.autoSize) {
        reSizeForm();
    }
}

void ClockWindow::click() {
    switch (m_mouse.click()) {
    case ClockMouse::Click::None:
        break;
    case ClockMouse::Click::Menu:
        openMenu();
        break;
    case ClockMouse::Click::InPlace:
        if (!m_clock.displayBoth) {
            swapDateAndTime();
        }
        break;
    }
}

} // namespace horvane
