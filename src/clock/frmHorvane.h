#pragma once

#include "clock/Program.h"
#include "platform/Control.h"
#include "platform/Form.h"

#include <memory>
#include <string>

namespace horvane {

class frmSetup;
class frmNTPSetup;

// The clock window: start-up, applying the settings, composing the clock text
// every second, sizing and placing the window, dragging, clicks and stacking.
// It owns the two long-lived dialogs; it does not know how it is drawn.
class frmHorvane : public Form {
public:
    explicit frmHorvane(Program& program);
    ~frmHorvane() override;

    Label lblClock{"lblClock"};

    // Start-up: creates the dialogs, reads the bootstrap file, applies settings.
    void load();
    // Unloads the windows from the last loaded to the first and ends the program. Every way
    // the program ends comes here; only the first call does anything.
    void unloadAll();
    // The window manager closing the clock ends the program as Exit does.
    void closeRequested() override { unloadAll(); }

    void loadSettings();
    void buildFormats();
    void updateClock();
    void showBoth();
    void calcITimeBeats();
    void calcITimeDate();
    void reSizeForm();
    void clampToScreen();
    void tick();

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

    frmSetup& setup() { return *m_setup; }
    frmNTPSetup& ntpSetup() { return *m_ntpSetup; }

private:
    enum class SizeFailure { Border, Size };
    void sizeFailed(SizeFailure failure);
    void setClockText(const std::string& text);
    std::string localDate() const;
    std::string localTime() const;
    void applyBackgroundPicture();
    bool boxHoldsBackground() const;
    void showBackgroundPicture();
    void backgroundPictureArrived();
    void validateDisplayChoice();
    void validateBmtOffset();

    Program& m_program;
    ClockState& m_clock;
    std::unique_ptr<frmSetup> m_setup;
    std::unique_ptr<frmNTPSetup> m_ntpSetup;
    // The picture file the settings last applied put on the clock (empty for none), and
    // whether it is painted yet.
    std::string m_backgroundPath;
    bool m_backgroundShown = false;
    bool m_unloaded = false;
    // The element of the last press, and whether its release came over it.
    const Control* m_pressedElement = nullptr;
    bool m_releasedOverPress = false;
};

} // namespace horvane
