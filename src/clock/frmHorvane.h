#pragma once

#include "clock/ClockState.h"
#include "clock/TextChange.h"
#include "platform/Control.h"
#include "platform/Form.h"

#include <memory>
#include <string>

namespace horvane {

class BackgroundPicture;
class Platform;
class ZoneRules;
class ProgramActions;
class SetupControls;

// One clock window: applying its settings, composing its text every second (in its own time
// zone), sizing and placing the window, dragging, clicks and stacking. Its settings are the
// controls of its setup dialog, which it reads but does not own; it does not know how it is
// drawn, nor which other clocks there are.
class frmHorvane : public Form {
public:
    frmHorvane(Platform& platform, SetupControls& settings, BackgroundPicture& picture,
               ProgramActions& program);
    ~frmHorvane() override;

    Label lblClock{"lblClock"};

    // Creates the window and applies the settings the setup dialog holds.
    void load();
    // The window manager closing a clock ends the program as Exit does: at the end of a
    // session it closes every window, and that must not take clocks off the list.
    void closeRequested() override;

    void loadSettings();
    void buildFormats();
    // The formats in force follow the menu's 12/24-hour and day/month marks: the one rule for
    // both, wherever the marks change.
    void applyFormatChoice();
    // The zone setting becomes the zone the clock shows: the clock opens it here and keeps it, so
    // that it looks its zone up only when the setting takes effect, never at a tick.
    void takeTimeZone();
    void updateClock();
    void showBoth();
    void calcITimeBeats();
    void calcITimeDate();
    void reSizeForm();
    void clampToScreen();
    void tick();
    // How often the text shown changes and in which offset from UTC it counts, as of now.
    TextTiming textTiming() const;

    // Mouse events of the label and of the frame around it; x and y are relative
    // to the element pressed (the label, or the window itself when null). A click
    // counts only when the release comes over the element pressed.
    void mouseDown(MouseButton button, double x, double y,
                   const Control* element = nullptr) override;
    void mouseMove(double x, double y) override;
    void mouseUp(double x, double y) override;
    void click() override;

    void stackClockOnTop();
    void stackClockNormal();
    void stackClockOnBottom();
    void applyClockStacking();
    void stackDialog(Form& dialog);

    ClockState& state() { return m_clock; }
    const SetupControls& settings() const { return m_settings; }

private:
    enum class SizeFailure { Border, Size };
    void sizeFailed(SizeFailure failure);
    void setClockText(const std::string& text);
    // The date and time this clock shows: in its zone, or the system's.
    LocalDateTime zoneNow() const;
    // The reading Internet time counts from, and the BMT offset that goes with it.
    struct InternetReading {
        LocalDateTime now;
        int bmtOffset;
    };
    InternetReading internetReading() const;
    std::string localDate(const LocalDateTime& now) const;
    std::string localTime(const LocalDateTime& now) const;
    void applyBackgroundPicture();
    bool boxHoldsBackground() const;
    void showBackgroundPicture();
    void backgroundPictureArrived();
    void validateDisplayChoice();
    void validateBmtOffset();

    Platform& m_platform;
    SetupControls& m_settings;
    BackgroundPicture& m_picture;
    ProgramActions& m_program;
    ClockState m_clock;
    // The zone takeTimeZone opened; null for the system's zone, or a name the database does not
    // hold.
    std::shared_ptr<const ZoneRules> m_zone;
    // The picture file the settings last applied put on the clock (empty for none), and
    // whether it is painted yet.
    std::string m_backgroundPath;
    bool m_backgroundShown = false;
    // Whether a picture with pixels enough for the clock's new size is on its way.
    bool m_backgroundRefitting = false;
    // The element of the last press, and whether its release came over it.
    const Control* m_pressedElement = nullptr;
    bool m_releasedOverPress = false;
    // The timing the program last heard of, so that it hears only of a change.
    TextTiming m_toldTiming;
};

} // namespace horvane
