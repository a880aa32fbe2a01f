#include "clock/ClockWindow.h"

#include "base/NumberText.h"
#include "clock/ClockFormats.h"
#include "clock/DateTimeFormat.h"
#include "clock/DesktopPlacement.h"
#include "clock/InternetTime.h"
#include "clock/ProgramActions.h"
#include "clock/ShownCaption.h"
#include "ports/Platform.h"
#include "settings/DateTimeOrder.h"
#include "settings/SettingsParts.h"

#include <algorithm>
#include <cmath>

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

ClockFormats formatsOf(const ClockSettings& s) {
    FormatToggles toggles;
    toggles.longWeekday = s.longWeekday;
    toggles.longMonth = s.longMonth;
    toggles.longYear = s.longYear;
    toggles.yearShown = s.yearShown.on();
    toggles.hoursShown = s.hoursShown.on();
    toggles.minutesShown = s.minutesShown.on();
    toggles.secondsShown = s.secondsShown.on();
    return buildFormats(toggles);
}

// The formats, display choice, order and offset a clock shows settings with; everything else of
// the state stays as in before.
ClockState stateFor(const ClockSettings& s, ClockState state) {
    const ClockFormats formats = formatsOf(s);
    state.format24 = formats.format24;
    state.format12 = formats.format12;
    state.usDateFormat = formats.usDateFormat;
    state.altDateFormat = formats.altDateFormat;
    state.beatHundredths = formats.beatHundredths;
    state.timeFormat = s.hourMarks.format() == HourFormat::Hour24 ? state.format24 : state.format12;
    state.dateFormat =
        s.dateMarks.order() == DateOrder::DayMonth ? state.altDateFormat : state.usDateFormat;
    state.dateTimeOrder = s.dateTimeOrder;
    state.displayBoth = s.dateShown.on() && s.timeShown.on();
    if (s.dateShown.on() != s.timeShown.on()) {
        state.displayTime = s.timeShown.on();
    }
    state.bmtFollowsZone = !s.bmtOffset.has_value();
    if (s.bmtOffset) {
        state.bmtOffset = static_cast<std::int16_t>(roundHalfEven(*s.bmtOffset));
    }
    state.autoSize = s.autoSize.on();
    state.dragEnabled = s.draggable.on();
    state.caption = s.caption;
    return state;
}

// Text brighter than half the brightest takes a dark outline, darker text a light one; the
// colours weighed as the eye weighs them.
constexpr double darkTextLuminance = 0.5;

WindowLook lookOf(const ClockSettings& s) {
    WindowLook look;
    look.seeThrough = s.seeThrough;
    if (s.shadow) {
        const double luminance = (0.299 * redOf(s.textColour) + 0.587 * greenOf(s.textColour) +
                                  0.114 * blueOf(s.textColour)) /
                                 255;
        look.shadow = luminance > darkTextLuminance ? rgb(0, 0, 0) : rgb(0xFF, 0xFF, 0xFF);
    }
    look.opacity = s.opacity / 100.0;
    look.clickThrough = s.clickThrough;
    look.caption = s.caption;
    return look;
}

FontSpec clockFont(const FontSpec& f) {
    return {f.name, f.bold, f.italic, f.size};
}

// An auto-sized clock is never smaller than this on either side, whatever its text: an empty
// text measures 0 pixels wide, and a window that narrow is never shown, so the user could not
// even right-click it. 12 pixels is about one line of small text: a pointer finds it at the
// first try, and it still sits unobtrusively on the desktop.
constexpr double minimumAutoSizedSide = 12;

// A clock larger than the desktop is placed from its top or left edge, so that a layout made on a
// larger screen still comes up: twice the desktop on each side covers a laptop's screen beside
// the desk's. Larger still it is a mistake, and one of thousands of pixels a side costs the X
// server gigabytes; X11 takes 16-bit places and sizes at most. Beyond these the window system is
// taken to refuse.
bool fitsTheWindowSystem(const Rect& window, const Rect& desktop) {
    constexpr double largest = 32767;
    constexpr double desktopsPerSide = 2;
    const double widest =
        desktop.width > 0 ? std::min(desktopsPerSide * desktop.width, largest) : largest;
    const double tallest =
        desktop.height > 0 ? std::min(desktopsPerSide * desktop.height, largest) : largest;
    return window.width <= widest && window.height <= tallest && std::abs(window.left) <= largest &&
           std::abs(window.top) <= largest;
}

} // namespace

ClockWindow::ClockWindow(Platform& platform, Form& popupMenu, ProgramActions& program)
    : Form("frmHorvane"), m_platform(platform), m_popupMenu(popupMenu), m_program(program),
      m_settings(designSettings()) {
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
    m_backgroundLoad.reset();
    m_platform.destroyWindow(*this);
}

void ClockWindow::load(const ClockSettings& settings) {
    m_platform.createWindow(*this); // a tool window: no taskbar entry, no task switcher
    m_platform.setWindowRect(*this, designWindow);
    m_clock.mouseIsDown = false;
    m_clock.clockMoved = false;
    m_clock.dragStarting = false;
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
        takeTimeZone();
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
        applyClockStacking();
    }
    // The look follows the colours too (the outline's, and a shaped window's edges).
    lblClock.setTransparent(m_background != nullptr || settings.seeThrough);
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

void ClockWindow::showTime() {
    m_clock.displayTime = true;
    updateClock();
    if (m_clock.autoSize) {
        reSizeForm();
    }
}

// The zone opened here is the one the clock shows until its settings next change.
void ClockWindow::takeTimeZone() {
    const std::string& zone = m_settings.timeZone;
    m_zone = zone.empty() ? nullptr : m_platform.openZone(zone);
}

bool ClockWindow::takes(const ClockSettings& settings) const {
    const std::string text = settings.autoSize ? textFor(settings) : std::string();
    return fitsTheWindowSystem(frameFor(settings, text).window,
                               desktopExtent(m_platform.monitors()));
}

std::string ClockWindow::textFor(const ClockSettings& settings) const {
    if (m_applied && sameIn(SettingsPart::Text, settings, m_settings)) {
        return lblClock.caption();
    }
    ClockState state = stateFor(settings, m_clock);
    const std::shared_ptr<const ZoneRules> zone = settings.timeZone == m_settings.timeZone ? m_zone
                                                  : settings.timeZone.empty()
                                                      ? nullptr
                                                      : m_platform.openZone(settings.timeZone);
    return composedText(state, zone.get(), settings.internetTime);
}

ClockWindow::Frame ClockWindow::frameFor(const ClockSettings& s, const std::string& text) const {
    const double border = s.border;
    Rect label = lblClock.place();
    if (s.autoSize) {
        const Size measured = m_platform.measureText(clockFont(s.font), text);
        label.width = std::max(measured.width, minimumAutoSizedSide - 2 * border);
        label.height = std::max(measured.height, minimumAutoSizedSide - 2 * border);
    } else {
        label.width = s.width - 2 * border;
        label.height = s.height - 2 * border;
    }
    label.left = border;
    label.top = border;
    return {label, {s.left, s.top, label.width + 2 * border, label.height + 2 * border}};
}

Stacking ClockWindow::dialogStacking() const {
    return m_settings.stackingMarks.stacking() == Stacking::OnTop ? Stacking::OnTop
                                                                  : Stacking::Normal;
}

// The clock's own picture, loaded at the size it is drawn at. Until it is there (or when the file
// is no picture) the clock shows as it does without one; a clock grown past the size its picture
// was scaled to shows that one until a sharper one arrives.
void ClockWindow::applyBackgroundPicture() {
    const std::string path = m_settings.autoSize ? std::string() : m_settings.picturePath;
    if (path != m_backgroundPath) {
        m_backgroundPath = path;
        m_background.reset();
        m_backgroundLoad.reset();
        if (!path.empty()) {
            loadBackgroundPicture();
        }
    } else if (m_background && !m_backgroundLoad && m_background->scaledTo.width > 0) {
        const Size drawn = drawnSize();
        if (drawn.width > m_background->scaledTo.width ||
            drawn.height > m_background->scaledTo.height) {
            loadBackgroundPicture();
        }
    }
    showBackgroundPicture();
}

void ClockWindow::loadBackgroundPicture() {
    m_backgroundLoad = m_platform.loadPicture(m_backgroundPath, drawnSize(),
                                              [this](std::shared_ptr<const Picture> picture) {
                                                  backgroundPictureArrived(std::move(picture));
                                              });
}

// A sharper picture that cannot be read keeps the one the clock shows.
void ClockWindow::backgroundPictureArrived(std::shared_ptr<const Picture> picture) {
    m_backgroundLoad.reset();
    if (picture) {
        m_background = std::move(picture);
    }
    showBackgroundPicture();
}

void ClockWindow::showBackgroundPicture() {
    Platform& platform = m_platform;
    const bool show = m_background != nullptr;
    platform.clearDrawing(*this);
    lblClock.setTransparent(show || m_settings.seeThrough);
    if (show) {
        platform.paintPicture(*this, *m_background);
    }
}

Size ClockWindow::drawnSize() const {
    return {m_settings.width, m_settings.height};
}

// A zone this computer's database does not know shows the system zone's time; the name stays in
// the settings as it is, for a computer that knows it.
LocalDateTime ClockWindow::zoneNow(const ZoneRules* zone) const {
    return zone ? zone->timeOf(m_platform.utcNow()) : m_platform.now();
}

std::string ClockWindow::localDate(const ClockState& clock, const LocalDateTime& now) const {
    return formatDateTime(clock.dateFormat, FormatKind::Date, now, m_platform);
}

std::string ClockWindow::localTime(const ClockState& clock, const LocalDateTime& now) const {
    const Platform& p = m_platform;
    // With hours, minutes and seconds all switched off the time format has no
    // field left (the am/pm marker is none); the clock then shows hours and
    // minutes rather than nothing.
    std::string format = clock.timeFormat;
    std::string fields = format;
    if (const std::size_t marker = fields.find("am/pm"); marker != std::string::npos) {
        fields.erase(marker, 5);
    }
    if (fields.find_first_of("hms") == std::string::npos) {
        format = "hh:mm" + format;
    }
    return formatDateTime(format, FormatKind::Time, now, p);
}

void ClockWindow::updateClock() {
    // Whatever changed what the clock shows redraws it here, so the timer hears of it here.
    if (const TextTiming timing = textTiming(); timing != m_toldTiming) {
        m_toldTiming = timing;
        m_program.textTimingChanged();
    }
    setClockText(composedText(m_clock, m_zone.get(), m_settings.internetTime));
}

std::string ClockWindow::composedText(ClockState& clock, const ZoneRules* zone,
                                      bool internetTime) const {
    std::string date;
    std::string time;
    if (internetTime) {
        const InternetReading reading = internetReading(clock);
        if (clock.displayBoth || !clock.displayTime) {
            clock.iTimeDate = internetDate(reading.now, reading.bmtOffset, m_platform);
        }
        if (clock.displayBoth || clock.displayTime) {
            clock.iTimeBeats = internetBeats(reading.now, reading.bmtOffset, clock.beatHundredths);
        }
        date = clock.iTimeDate;
        time = "@" + clock.iTimeBeats;
    } else {
        // One reading for both, so that they never straddle a second.
        const LocalDateTime now = zoneNow(zone);
        date = clock.displayBoth || !clock.displayTime ? localDate(clock, now) : std::string();
        time = clock.displayBoth || clock.displayTime ? localTime(clock, now) : std::string();
    }
    std::string text = clock.displayBoth   ? arrangeDateTime(clock.dateTimeOrder, date, time, " ")
                       : clock.displayTime ? time
                                           : date;
    return captionBefore(clock.caption, text);
}

// Internet time is the same everywhere. A typed offset counts from the system's clock, never the
// clock's zone; without one the time at the BMT line comes from the moment itself, which is right
// in every zone, also those a whole number of hours cannot describe.
ClockWindow::InternetReading ClockWindow::internetReading(const ClockState& clock) const {
    if (clock.bmtFollowsZone) {
        return {bmtTimeOf(m_platform.utcNow()), 0};
    }
    return {m_platform.now(), clock.bmtOffset};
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
    // A date alone is composed when the settings apply; the ticks leave it be.
    if (!m_clock.displayTime && !m_clock.displayBoth) {
        return {TextPace::Still, 0};
    }
    const long long utc = m_platform.utcNow();
    if (m_settings.internetTime) {
        if (m_clock.beatHundredths) {
            return {TextPace::Second, 0};
        }
        // Beats count from the reading Internet time takes, less its BMT offset.
        const InternetReading reading = internetReading(m_clock);
        return {TextPace::Beat, offsetOf(reading.now, utc) - 3600LL * reading.bmtOffset};
    }
    if (m_clock.timeFormat.find("ss") != std::string::npos) {
        return {TextPace::Second, 0};
    }
    return {TextPace::Minute, offsetOf(zoneNow(m_zone.get()), utc)};
}

// A layout the window cannot take keeps the one in force; the setup dialog has told the user
// before the settings came here. An auto-sized clock writes the size it takes into its settings.
void ClockWindow::reSizeForm() {
    ClockSettings& s = m_settings;
    if (layoutFault(s, *this)) {
        return;
    }
    const Frame frame = frameFor(s, lblClock.caption());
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
    const Rect w = m_platform.windowRect(*this);
    m_pressedElement = element;
    m_clock.mouseButton = static_cast<std::int16_t>(button);
    if (button != MouseButton::Right) {
        m_clock.dragStarting = true;
        m_clock.mouseIsDown = true;
        m_clock.pressY = y + w.top;
        m_clock.pressX = x + w.left;
        m_clock.grabY = y;
        m_clock.grabX = x;
    }
    if (m_settings.stackingMarks.stacking() == Stacking::Normal) {
        stackClockOnTop();
    }
}

void ClockWindow::mouseMove(double x, double y) {
    if (!m_clock.mouseIsDown || !m_clock.dragEnabled) {
        return;
    }
    if (m_settings.stackingMarks.stacking() == Stacking::OnBottom && m_clock.dragStarting) {
        stackClockOnTop();
    }
    Rect w = m_platform.windowRect(*this);
    w.top += y - m_clock.grabY;
    w.left += x - m_clock.grabX;
    m_platform.setWindowRect(*this, w);
    m_clock.dragStarting = false;
}

void ClockWindow::mouseUp(double x, double y) {
    const Rect w = m_platform.windowRect(*this);
    // A press and a release over the same element make a click, as on every desktop: a press
    // dragged off the clock and released elsewhere is taken back, and opens no menu there.
    const Rect pressed = m_pressedElement ? m_pressedElement->place() : w;
    m_releasedOverPress = x >= 0 && y >= 0 && x < pressed.width && y < pressed.height;
    m_clock.clockMoved = !(y + w.top == m_clock.pressY && x + w.left == m_clock.pressX);
    m_clock.mouseIsDown = false;
    clampToScreen();
    const Stacking stacking = m_settings.stackingMarks.stacking();
    if (stacking == Stacking::OnBottom) {
        stackClockOnBottom();
    }
    if (stacking == Stacking::Normal) {
        stackClockNormal();
    }
}

// The way back to a clock that lets clicks through: its menu, from its icon in the tray.
void ClockWindow::trayIconClicked() {
    m_program.menuOpening(*this);
    m_platform.showPopupMenu(m_popupMenu, *this);
}

// A click swaps date and time when one of them is shown; the settings keep the swap.
void ClockWindow::click() {
    if (!m_releasedOverPress) {
        m_clock.clockMoved = false;
        return;
    }
    if (m_clock.mouseButton == static_cast<std::int16_t>(MouseButton::Right)) {
        m_program.menuOpening(*this);
        m_platform.showPopupMenu(m_popupMenu, *this);
    } else if (!m_clock.clockMoved && !m_clock.displayBoth) {
        const bool showTime = !m_clock.displayTime;
        m_settings.timeShown = showTime;
        m_settings.dateShown = !showTime;
        m_clock.displayTime = showTime;
        updateClock();
        if (m_clock.autoSize) {
            reSizeForm();
        }
    }
    m_clock.clockMoved = false;
}

void ClockWindow::stackClockOnTop() {
    m_platform.setStacking(*this, Stacking::OnTop);
    m_platform.showWindow(*this);
}

void ClockWindow::stackClockNormal() {
    m_platform.setStacking(*this, Stacking::Normal);
    m_platform.showWindow(*this);
}

void ClockWindow::stackClockOnBottom() {
    // Whether or not the desktop has a window of its own, the clock goes below
    // the ordinary windows and stays visible on the desktop above it.
    m_platform.setStacking(*this, Stacking::OnBottom);
    m_platform.showWindow(*this);
}

void ClockWindow::applyClockStacking() {
    switch (m_settings.stackingMarks.stacking()) {
    case Stacking::OnTop:
        stackClockOnTop();
        break;
    case Stacking::OnBottom:
        stackClockOnBottom();
        break;
    case Stacking::Normal:
        stackClockNormal();
        break;
    }
}

void ClockWindow::stackDialog(Form& dialog) {
    m_platform.setStacking(dialog, dialogStacking());
}

} // namespace horvane
