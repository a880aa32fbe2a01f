#include "clock/frmHorvane.h"

#include "clock/ClockFormats.h"
#include "clock/DateTimeFormat.h"
#include "clock/DesktopPlacement.h"
#include "clock/InternetTime.h"
#include "clock/ProgramActions.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "settings/BackgroundPicture.h"
#include "settings/DateTimeOrder.h"
#include "settings/SetupControls.h"

#include <algorithm>
#include <cmath>

namespace horvane {

namespace {

constexpr char separator = '/';

// The window as designed, before the first sizing: a bad layout at start-up
// resets the layout boxes from this geometry.
constexpr Rect designWindow{200, 333, 226, 156};
constexpr Rect designLabel{17, 12, 167, 94};

// An auto-sized clock is never smaller than this on either side, whatever its text: an empty
// text measures 0 pixels wide, and a window that narrow is never shown, so the user could not
// even right-click it. 12 pixels is about one line of small text: a pointer finds it at the
// first try, and it still sits unobtrusively on the desktop.
constexpr double minimumAutoSizedSide = 12;

// A greyed box counts as on for the format pieces, and as off for auto-size and dragging.
bool isOn(std::int16_t value) {
    return value != CheckState::unchecked;
}
bool isOne(std::int16_t value) {
    return value == CheckState::checked;
}

// A clock larger than the whole desktop can never be seen whole, and one of
// thousands of pixels a side costs the X server gigabytes; X11 takes 16-bit
// places and sizes at most. Beyond these the window system is taken to refuse.
bool fitsTheWindowSystem(const Rect& window, const Rect& desktop) {
    constexpr double largest = 32767;
    const double widest = desktop.width > 0 ? std::min(desktop.width, largest) : largest;
    const double tallest = desktop.height > 0 ? std::min(desktop.height, largest) : largest;
    return window.width <= widest && window.height <= tallest && std::abs(window.left) <= largest &&
           std::abs(window.top) <= largest;
}

} // namespace

frmHorvane::frmHorvane(Platform& platform, SetupControls& settings, BackgroundPicture& picture,
                       ProgramActions& program)
    : Form("frmHorvane"), m_platform(platform), m_settings(settings), m_picture(picture),
      m_program(program) {
    style = FormStyle::Borderless;
    innerSize = {designWindow.width, designWindow.height};
    setBackColour(rgb(0xFF, 0xFF, 0xFF));
    lblClock.setBackColour(0);
    lblClock.setForeColour(0x00816850);
    lblClock.setFont({"MS Serif", true, false, 12});
    lblClock.setAlignment(Alignment::Center);
    lblClock.setPlace(designLabel);
    add(lblClock);
    m_picture.onArrived = [this] { backgroundPictureArrived(); };
}

frmHorvane::~frmHorvane() {
    m_picture.onArrived = nullptr;
    m_platform.destroyWindow(*this);
}

void frmHorvane::load() {
    m_platform.createWindow(*this); // a tool window: no taskbar entry, no task switcher
    m_platform.setWindowRect(*this, designWindow);
    m_clock.mouseIsDown = false;
    m_clock.clockMoved = false;
    m_clock.dragStarting = false;
    loadSettings();
}

void frmHorvane::closeRequested() {
    m_program.exitProgram();
}

void frmHorvane::loadSettings() {
    SetupControls& s = m_settings;
    buildFormats();
    applyFormatChoice();
    const bool formatsEnabled = !s.mnuiTime.checked();
    for (MenuItem* item : {&s.mnu24Hour, &s.mnu12Hour, &s.mnuUSDate, &s.mnuAltDate}) {
        item->setEnabled(formatsEnabled);
    }
    lblClock.setAlignment(s.lblTextAlign.alignment());
    m_clock.dtOrder = s.lblDTOrder.tag();
    lblClock.setBackColour(s.lblBGColor.backColour());
    setBackColour(s.lblBdrColor.backColour());
    lblClock.setForeColour(s.lblTextColor.backColour());
    const FontSpec& f = s.lblTextFont.font();
    lblClock.setFont({f.name, f.bold, f.italic, f.size});

    validateDisplayChoice();
    m_clock.autoSize = isOne(s.chkClkAutoSize.value());
    m_clock.dragEnabled = isOne(s.chkClkDragging.value());
    validateBmtOffset();
    takeTimeZone();

    updateClock();
    reSizeForm();
    applyBackgroundPicture();
    applyClockStacking();
}

void frmHorvane::validateDisplayChoice() {
    SetupControls& s = m_settings;
    const std::int16_t date = s.chkDateDisplay.value();
    const std::int16_t time = s.chkTimeDisplay.value();
    constexpr std::int16_t on = CheckState::checked;
    constexpr std::int16_t off = CheckState::unchecked;
    if (date == on && time == off) {
        m_clock.displayTime = false;
    } else if (date == off && time == on) {
        m_clock.displayTime = true;
    } else if (date == off && time == off) {
        m_platform.messageBox("Either Date or the Time must be Displayed!", MessageIcon::Error,
                              "Error...");
        if (m_clock.displayBoth) {
            s.chkDateDisplay.setValue(CheckState::checked);
            s.chkTimeDisplay.setValue(CheckState::checked);
        } else if (m_clock.displayTime) {
            s.chkDateDisplay.setValue(CheckState::unchecked);
            s.chkTimeDisplay.setValue(CheckState::checked);
        } else {
            s.chkDateDisplay.setValue(CheckState::checked);
            s.chkTimeDisplay.setValue(CheckState::unchecked);
        }
    }
    m_clock.displayBoth = s.chkDateDisplay.value() == on && s.chkTimeDisplay.value() == on;
}

// An empty box (the first start's) asks for no offset, so that Internet time comes out right
// wherever the clock is; a typed number is taken as it always was.
void frmHorvane::validateBmtOffset() {
    TextBox& box = m_settings.txtBMTTime;
    if (box.text().find_first_not_of(" \t") == std::string::npos) {
        m_clock.bmtFollowsZone = true;
        return;
    }
    const double offset = leadingNumber(box.text());
    if (offset < -12 || offset > 12) {
        m_platform.messageBox("Invalid BMT Time Setting!", MessageIcon::Error, "Error...");
        box.setText(m_clock.bmtFollowsZone ? std::string() : std::to_string(m_clock.bmtOffset));
        return;
    }
    m_clock.bmtFollowsZone = false;
    m_clock.bmtOffset = static_cast<std::int16_t>(roundHalfEven(offset));
}

// The clock takes the picture the setup dialog's picture box holds for the same file, so a
// picture is loaded once however often the settings are applied. Until it is there (or when the
// file is no picture) the clock shows as it does without one.
void frmHorvane::applyBackgroundPicture() {
    const std::string& path = m_settings.imgBGImage.tag();
    m_backgroundPath = m_clock.autoSize ? std::string() : path;
    m_backgroundShown = false;
    BackgroundPicture& box = m_picture;
    if (!m_backgroundPath.empty() && !boxHoldsBackground() && !box.loading(m_backgroundPath)) {
        // Named without being loaded, or unreadable when it was last tried.
        box.load(m_backgroundPath, BackgroundPicture::IfUnreadable::KeepPath);
    }
    // A clock grown past the size its picture was scaled to shows that one until a sharper one
    // arrives.
    m_backgroundRefitting = boxHoldsBackground() && box.fitToDrawing();
    showBackgroundPicture();
}

bool frmHorvane::boxHoldsBackground() const {
    const std::shared_ptr<const Picture>& picture = m_settings.imgBGImage.picture();
    return !m_backgroundPath.empty() && picture && picture->path == m_backgroundPath;
}

void frmHorvane::showBackgroundPicture() {
    Platform& platform = m_platform;
    const bool show = boxHoldsBackground();
    platform.clearDrawing(*this);
    lblClock.setTransparent(show);
    if (show) {
        platform.paintPicture(*this, *m_settings.imgBGImage.picture());
        m_backgroundShown = true;
    }
}

// A picture that arrives later is painted only if it is the one the settings last applied
// asked for and that is not on the clock yet (or is on it at fewer pixels than it now needs): a
// picture picked in the dialog waits for Close.
void frmHorvane::backgroundPictureArrived() {
    if ((!m_backgroundShown || m_backgroundRefitting) && boxHoldsBackground()) {
        m_backgroundRefitting = false;
        showBackgroundPicture();
    }
}

// The toggles are read here, when the settings are applied, and not at every tick: the dialog's
// boxes take effect only when it closes.
void frmHorvane::buildFormats() {
    const SetupControls& s = m_settings;
    FormatToggles toggles;
    toggles.longWeekday = s.lblDateLS[0].tag() == "1";
    toggles.longMonth = s.lblDateLS[1].tag() == "1";
    toggles.longYear = s.lblDateLS[2].tag() == "1";
    toggles.yearShown = isOn(s.chkDateYear.value());
    toggles.hoursShown = isOn(s.chkTimeHours.value());
    toggles.minutesShown = isOn(s.chkTimeMinutes.value());
    toggles.secondsShown = isOn(s.chkTimeSeconds.value());
    const ClockFormats formats = horvane::buildFormats(toggles);
    m_clock.format24 = formats.format24;
    m_clock.format12 = formats.format12;
    m_clock.usDateFormat = formats.usDateFormat;
    m_clock.altDateFormat = formats.altDateFormat;
    m_clock.beatHundredths = formats.beatHundredths;
}

// The zone opened here is the one the clock shows until the settings next apply, so that a zone
// read into the open setup dialog waits for its Close.
void frmHorvane::takeTimeZone() {
    const std::string& zone = m_settings.timeZone;
    m_zone = zone.empty() ? nullptr : m_platform.openZone(zone);
}

// A zone this computer's database does not know shows the system zone's time; the name stays in
// the settings as it is, for a computer that knows it.
LocalDateTime frmHorvane::zoneNow() const {
    return m_zone ? m_zone->timeOf(m_platform.utcNow()) : m_platform.now();
}

void frmHorvane::applyFormatChoice() {
    const SetupControls& s = m_settings;
    m_clock.timeFormat = s.mnu24Hour.checked() ? m_clock.format24 : m_clock.format12;
    m_clock.dateFormat = s.mnuAltDate.checked() ? m_clock.altDateFormat : m_clock.usDateFormat;
}

std::string frmHorvane::localDate(const LocalDateTime& now) const {
    return formatDateTime(m_clock.dateFormat, FormatKind::Date, now, m_platform);
}

std::string frmHorvane::localTime(const LocalDateTime& now) const {
    const Platform& p = m_platform;
    // With hours, minutes and seconds all switched off the time format has no
    // field left (the am/pm marker is none); the clock then shows hours and
    // minutes rather than nothing.
    std::string format = m_clock.timeFormat;
    std::string fields = format;
    if (const std::size_t marker = fields.find("am/pm"); marker != std::string::npos) {
        fields.erase(marker, 5);
    }
    if (fields.find_first_of("hms") == std::string::npos) {
        format = "hh:mm" + format;
    }
    return formatDateTime(format, FormatKind::Time, now, p);
}

void frmHorvane::updateClock() {
    // Whatever changed what the clock shows redraws it here, so the timer hears of it here.
    if (const TextTiming timing = textTiming(); timing != m_toldTiming) {
        m_toldTiming = timing;
        m_program.textTimingChanged();
    }
    const bool iTime = m_settings.mnuiTime.checked();
    if (m_clock.displayBoth) {
        if (iTime) {
            calcITimeDate();
            calcITimeBeats();
        }
        showBoth();
        return;
    }
    if (iTime) {
        if (!m_clock.displayTime) {
            calcITimeDate();
            setClockText(m_clock.iTimeDate);
        } else {
            calcITimeBeats();
            setClockText("@" + m_clock.iTimeBeats);
        }
        return;
    }
    const LocalDateTime now = zoneNow();
    setClockText(m_clock.displayTime ? localTime(now) : localDate(now));
}

void frmHorvane::showBoth() {
    std::string date;
    std::string time;
    if (m_settings.mnuiTime.checked()) {
        date = m_clock.iTimeDate;
        time = "@" + m_clock.iTimeBeats;
    } else {
        // One reading for both, so that they never straddle a second.
        const LocalDateTime now = zoneNow();
        date = localDate(now);
        time = localTime(now);
    }
    if (const auto order = dateTimeOrderOf(m_clock.dtOrder)) {
        setClockText(arrangeDateTime(*order, date, time, " "));
    }
}

// Internet time is the same everywhere. A typed offset counts from the system's clock, never the
// clock's zone; without one the time at the BMT line comes from the moment itself, which is right
// in every zone, also those a whole number of hours cannot describe.
frmHorvane::InternetReading frmHorvane::internetReading() const {
    if (m_clock.bmtFollowsZone) {
        return {bmtTimeOf(m_platform.utcNow()), 0};
    }
    return {m_platform.now(), m_clock.bmtOffset};
}

void frmHorvane::calcITimeBeats() {
    const InternetReading reading = internetReading();
    m_clock.iTimeBeats = internetBeats(reading.now, reading.bmtOffset, m_clock.beatHundredths);
}

void frmHorvane::calcITimeDate() {
    const InternetReading reading = internetReading();
    m_clock.iTimeDate = internetDate(reading.now, reading.bmtOffset, m_platform);
}

void frmHorvane::setClockText(const std::string& text) {
    lblClock.setCaption(text);
    // The clock says what a screen reader reads, whatever draws the text: the text as it is
    // shown, line break and all. The window's title names the clock instead, and holds still.
    lblClock.setAccessibleName(text);
}

void frmHorvane::tick() {
    if (m_clock.displayTime || m_clock.displayBoth) {
        updateClock();
    }
}

TextTiming frmHorvane::textTiming() const {
    // A date alone is composed when the settings apply; the ticks leave it be.
    if (!m_clock.displayTime && !m_clock.displayBoth) {
        return {TextPace::Still, 0};
    }
    const long long utc = m_platform.utcNow();
    if (m_settings.mnuiTime.checked()) {
        if (m_clock.beatHundredths) {
            return {TextPace::Second, 0};
        }
        // Beats count from the reading Internet time takes, less its BMT offset.
        const InternetReading reading = internetReading();
        return {TextPace::Beat, offsetOf(reading.now, utc) - 3600LL * reading.bmtOffset};
    }
    if (m_clock.timeFormat.find("ss") != std::string::npos) {
        return {TextPace::Second, 0};
    }
    return {TextPace::Minute, offsetOf(zoneNow(), utc)};
}

void frmHorvane::reSizeForm() {
    SetupControls& s = m_settings;
    Platform& platform = m_platform;
    const double border = leadingNumber(s.txtClkBorder.text());
    if (border < 0) {
        sizeFailed(SizeFailure::Border);
        return;
    }
    const double width = leadingNumber(s.txtClkWidth.text());
    const double height = leadingNumber(s.txtClkHeight.text());
    if (2 * border >= width || 2 * border >= height) {
        sizeFailed(SizeFailure::Size);
        return;
    }
    Rect label = lblClock.place();
    if (m_clock.autoSize) {
        const Size text = platform.measureText(lblClock.font(), lblClock.caption());
        label.width = std::max(text.width, minimumAutoSizedSide - 2 * border);
        label.height = std::max(text.height, minimumAutoSizedSide - 2 * border);
        s.txtClkWidth.setText(numberText(label.width + 2 * border));
        s.txtClkHeight.setText(numberText(label.height + 2 * border));
    } else {
        label.width = width - 2 * border;
        label.height = height - 2 * border;
    }
    const Rect window{leadingNumber(s.txtClkXPos.text()), leadingNumber(s.txtClkYPos.text()),
                      label.width + 2 * border, label.height + 2 * border};
    if (!fitsTheWindowSystem(window, desktopExtent(platform.monitors()))) {
        sizeFailed(SizeFailure::Size);
        return;
    }
    label.left = border;
    label.top = border;
    lblClock.setPlace(label);
    platform.setWindowRect(*this, window);
    clampToScreen();
}

void frmHorvane::clampToScreen() {
    Platform& platform = m_platform;
    const Rect w = placeOnDesktop(platform.windowRect(*this), platform.monitors());
    platform.setWindowRect(*this, w);
    m_settings.txtClkXPos.setText(numberText(w.left));
    m_settings.txtClkYPos.setText(numberText(w.top));
}

void frmHorvane::sizeFailed(SizeFailure failure) {
    Platform& platform = m_platform;
    platform.messageBox(failure == SizeFailure::Border
                            ? "Invalid Border size! Must be a positive Integer!"
                            : "Invalid Clock width and/or height!",
                        MessageIcon::Error, "Error...");
    const Rect window = platform.windowRect(*this);
    const Rect label = lblClock.place();
    const double border = (window.width - label.width) / 2;
    SetupControls& s = m_settings;
    s.txtClkBorder.setText(numberText(border));
    s.txtClkWidth.setText(numberText(label.width + 2 * border));
    s.txtClkHeight.setText(numberText(label.height + 2 * border));
}

void frmHorvane::mouseDown(MouseButton button, double x, double y, const Control* element) {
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
    if (!m_settings.mnuAlwaysOnTop.checked() && !m_settings.mnuAlwaysOnBottom.checked()) {
        stackClockOnTop();
    }
}

void frmHorvane::mouseMove(double x, double y) {
    if (!m_clock.mouseIsDown || !m_clock.dragEnabled) {
        return;
    }
    if (m_settings.mnuAlwaysOnBottom.checked() && m_clock.dragStarting) {
        stackClockOnTop();
    }
    Rect w = m_platform.windowRect(*this);
    w.top += y - m_clock.grabY;
    w.left += x - m_clock.grabX;
    m_platform.setWindowRect(*this, w);
    m_clock.dragStarting = false;
}

void frmHorvane::mouseUp(double x, double y) {
    const Rect w = m_platform.windowRect(*this);
    // A press and a release over the same element make a click, as on every desktop: a press
    // dragged off the clock and released elsewhere is taken back, and opens no menu there.
    const Rect pressed = m_pressedElement ? m_pressedElement->place() : w;
    m_releasedOverPress = x >= 0 && y >= 0 && x < pressed.width && y < pressed.height;
    m_clock.clockMoved = !(y + w.top == m_clock.pressY && x + w.left == m_clock.pressX);
    m_clock.mouseIsDown = false;
    clampToScreen();
    if (m_settings.mnuAlwaysOnBottom.checked()) {
        stackClockOnBottom();
    }
    if (!m_settings.mnuAlwaysOnTop.checked() && !m_settings.mnuAlwaysOnBottom.checked()) {
        stackClockNormal();
    }
}

void frmHorvane::click() {
    if (!m_releasedOverPress) {
        m_clock.clockMoved = false;
        return;
    }
    if (m_clock.mouseButton == static_cast<std::int16_t>(MouseButton::Right)) {
        m_program.menuOpening(*this);
        m_platform.showPopupMenu(m_settings, *this);
    } else if (!m_clock.clockMoved && !m_clock.displayBoth) {
        SetupControls& s = m_settings;
        if (m_clock.displayTime) {
            s.chkTimeDisplay.setValue(CheckState::unchecked);
            s.chkDateDisplay.setValue(CheckState::checked);
            m_clock.displayTime = false;
        } else {
            s.chkTimeDisplay.setValue(CheckState::checked);
            s.chkDateDisplay.setValue(CheckState::unchecked);
            m_clock.displayTime = true;
        }
        updateClock();
        if (m_clock.autoSize) {
            reSizeForm();
        }
    }
    m_clock.clockMoved = false;
}

void frmHorvane::stackClockOnTop() {
    m_platform.setStacking(*this, Stacking::OnTop);
    m_platform.showWindow(*this);
}

void frmHorvane::stackClockNormal() {
    m_platform.setStacking(*this, Stacking::Normal);
    m_platform.showWindow(*this);
}

void frmHorvane::stackClockOnBottom() {
    // Whether or not the desktop has a window of its own, the clock goes below
    // the ordinary windows and stays visible on the desktop above it.
    m_platform.setStacking(*this, Stacking::OnBottom);
    m_platform.showWindow(*this);
}

void frmHorvane::applyClockStacking() {
    const bool top = m_settings.mnuAlwaysOnTop.checked();
    const bool bottom = m_settings.mnuAlwaysOnBottom.checked();
    if (top && !bottom) {
        stackClockOnTop();
    } else if (bottom && !top) {
        stackClockOnBottom();
    } else {
        stackClockNormal();
    }
}

void frmHorvane::stackDialog(Form& dialog) {
    m_platform.setStacking(dialog, m_settings.dialogStacking());
}

} // namespace horvane
