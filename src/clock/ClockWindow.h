#pragma once

#include "clock/ClockMouse.h"
#include "clock/ClockPicture.h"
#include "clock/ClockStacking.h"
#include "clock/ClockState.h"
#include "clock/ClockText.h"
#include "clock/TextChange.h"
#include "form/Control.h"
#include "form/Form.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsFaults.h"

#include <memory>
#include <string>

namespace horvane {

class Platform;
class ProgramActions;

// One clock window and the settings in force for it: it takes settings when they apply, works
// out its state from them and hands each of its parts what it shows of them: the text
// (ClockText), the frame of label and window (ClockFrame), the background picture
// (ClockPicture), the stacking (ClockStacking); the mouse (ClockMouse) drags it and clicks on it.
// It keeps the place, size and display choice the user gives it with the mouse in its settings.
// It checks nothing it is given and tells the user nothing: settings are checked (checkSettings)
// before they come here, the window answering only whether the window system takes a layout. It
// does not know how it is drawn, which dialogs edit its settings, nor which other clocks there
// are.
class ClockWindow : public Form, public LayoutRoom {
public:
    // popupMenu is the form whose menu a right click opens.
    ClockWindow(Platform& platform, Form& popupMenu, ProgramActions& program);
    ~ClockWindow() override;

    Label lblClock{"lblClock"};

    // Creates the window and applies its first settings.
    void load(const ClockSettings& settings);
    // How far apply goes: only what differs from the settings in force (a menu command), or
    // everything afresh as loading does (the setup dialog's Close), so that what the clock shows,
    // its size, place and stacking follow the settings alone, whatever a command or the window
    // manager did in between.
    enum class Applying { Changes, Everything };
    // Makes settings the ones in force, doing only what differs from those in force before unless
    // asked for everything: it can be called again at any time. A layout the window cannot take
    // (see layoutFault) keeps the one in force.
    void apply(const ClockSettings& settings, Applying applying = Applying::Changes);
    // The settings in force, with the place, size and display choice the window has taken since.
    const ClockSettings& settings() const { return m_settings; }

    // Whether the window system takes the window the layout of settings gives: no more than twice
    // the desktop's size (measuring the text they would show when the clock sizes itself). The
    // rest of a layout's checks are the settings' own (see layoutFault).
    bool takes(const ClockSettings& settings) const override;
    // How the program's dialogs stand: above every other window exactly when the clock is always
    // on top, so that a dialog never opens behind its own clock; ordinary otherwise.
    Stacking dialogStacking() const { return m_stacking.dialogStacking(); }
    void stackDialog(Form& dialog) { m_stacking.stackDialog(dialog); }
    // Shows the time where the settings show one of date and time alone, until they apply again
    // with another choice: Internet time turned on shows its beats.
    void showTime();
    // The background picture on the clock; null while none is there.
    const std::shared_ptr<const Picture>& backgroundPicture() const { return m_picture.picture(); }
    // The window manager closing a clock does what the program says of that clock: an added one
    // closes, the first one ends the program. (The end of a session reaches the program as its
    // own end, through the session manager, and takes no clock off the list.)
    void closeRequested() override;

    void updateClock();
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
    void trayIconClicked() override;

    ClockState& state() { return m_clock; }
    const ClockMouse& mouse() const { return m_mouse; }

private:
    void takeLayout(const ClockSettings& before);
    // The text settings would show, composed afresh when they show another than the clock now.
    std::string textFor(const ClockSettings& settings) const;
    void setClockText(const std::string& text);
    void applyBackgroundPicture();
    void openMenu();
    void swapDateAndTime();

    Platform& m_platform;
    Form& m_popupMenu;
    ProgramActions& m_program;
    // Until the first apply, the window as designed: a first layout it cannot take keeps this.
    ClockSettings m_settings;
    bool m_applied = false;
    ClockState m_clock;
    ClockText m_text;
    ClockPicture m_picture;
    ClockStacking m_stacking;
    ClockMouse m_mouse;
    // The timing the program last heard of, so that it hears only of a change.
    TextTiming m_toldTiming;
};

} // namespace horvane
