#pragma once

#include "base/Types.h"
#include "form/Control.h"
#include "form/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// How a clock's window stands on the desktop beyond its colours, place and stacking.
struct WindowLook {
    // The window's own colour and its labels' are not drawn: the text and the picture stand on
    // what lies under the window.
    bool seeThrough = false;
    // A soft outline of this colour behind the text; none without.
    std::optional<Colour> shadow;
    // Of the whole window, from 0 (unseen) to 1.
    double opacity = 1;
    // Every click goes through to the window under it. The window is then reached through an
    // icon in the desktop's system tray, where the desktop has one (Form::trayIconClicked).
    bool clickThrough = false;
    // The clock's own name beside the window's title, where the window itself cannot be seen
    // (its icon in the tray): several clocks are told apart by it. Empty when it has none.
    std::string caption;
    bool operator==(const WindowLook&) const = default;
};

// The windows of the program: creating, showing, placing and stacking them,
// measuring text, drawing a picture on the clock, and the popup menu.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Creates the native window of a form, hidden. Borderless forms become tool
    // windows without taskbar entry; the call replaces every other window style.
    virtual void createWindow(Form& form) = 0;
    virtual void destroyWindow(Form& form) = 0;
    virtual void showWindow(Form& form) = 0;
    virtual void hideWindow(Form& form) = 0;
    // Shows a dialog modally, owned by owner; returns once it is hidden or
    // destroyed. Events (the clock's timer among them) go on meanwhile.
    virtual void showModal(Form& dialog, Form& owner) = 0;
    virtual Rect windowRect(const Form& form) const = 0;
    virtual void setWindowRect(Form& form, const Rect& rect) = 0;
    // The monitors making up the desktop, the primary one first, each in desktop
    // coordinates: the same units as window places, so an origin may be negative.
    virtual std::vector<Rect> monitors() const = 0;
    // The size a label takes for its text in its font (one or more lines).
    virtual Size measureText(const FontSpec& font, const std::string& text) const = 0;
    virtual void setStacking(Form& form, Stacking stacking) = 0;
    // Gives a borderless window its look on the desktop; see WindowLook.
    virtual void setWindowLook(Form& form, const WindowLook& look) = 0;
    // Paints the picture stretched over the whole window, or removes it.
    virtual void paintPicture(Form& form, const Picture& picture) = 0;
    virtual void clearDrawing(Form& form) = 0;
    // Opens the form's menu at the pointer as a popup of the window at; a chosen
    // item's onClick runs after the menu has closed.
    virtual void showPopupMenu(Form& menuOwner, Form& at) = 0;
    // True while a modal dialog, message box, picker or popup menu runs its own event loop: the
    // code that opened it is still on the stack and must find everything it uses alive when
    // the loop returns.
    virtual bool inModalLoop() const = 0;
    // Whether the desktop has a system tray that shows programs' icons now.
    virtual bool hasTrayHost() const = 0;
    // Ends the event loop; the process then exits.
    virtual void quit() = 0;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal message box with an OK button only.
    virtual void messageBox(const std::string& text, MessageIcon icon,
                            const std::string& title) = 0;
};

class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    // Calls tick just after each whole second of the wall clock, and at once when the system
    // clock is set or the machine resumes, until armClockTimer names a later second.
    virtual void startClockTimer(std::function<void()> tick) = 0;
    // The next tick comes just after the wall clock reaches utcSecond (seconds since 1970 UTC),
    // or sooner when the system clock is set; after it the timer goes back to whole seconds
    // unless armed again. A tick may arm the timer for the one after it.
    virtual void armClockTimer(long long utcSecond) = 0;
};

// One zone of the zone database, opened: the local date and time there (daylight saving
// included) of any moment. Asking it reads no file and looks up no name.
class ZoneRules {
public:
    virtual ~ZoneRules() = default;
    // The local date and time of a moment in seconds since 1970 UTC.
    virtual LocalDateTime timeOf(long long utcSeconds) const = 0;
};

// How a change of the system clock went. A refusal for want of the right to
// set the clock is told apart from one about the value, so that the user is
// told which of the two to mend.
enum class ClockChange { Done, NotPermitted, Refused };

class SystemClock {
public:
    virtual ~SystemClock() = default;
    virtual LocalDateTime now() const = 0;
    // The local date and time (this computer's zone, with daylight saving) of
    // a moment given in seconds since 1970-01-01 00:00:00 UTC.
    virtual LocalDateTime localTimeOf(long long utcSeconds) const = 0;
    // Seconds since 1970-01-01 00:00:00 UTC now.
    virtual long long utcNow() const = 0;
    // The named IANA zone, opened from the zone database; null when the database does not hold
    // the name (empty names included). Opening reads the database, so a caller opens a zone
    // once and keeps it, rather than once a tick.
    virtual std::shared_ptr<const ZoneRules> openZone(const std::string& zone) const = 0;
    // The zone database's IANA names ("Europe/London"), sorted, no duplicates.
    virtual std::vector<std::string> zoneNames() const = 0;
    // True when the system clock can hold this local date with the current
    // time of day: a real day within the range the system accepts.
    virtual bool canSetDate(int year, int month, int day) const = 0;
    virtual ClockChange setTimeOfDay(int hour, int minute, int second) = 0;
    virtual ClockChange setDate(int year, int month, int day) = 0;
};

class RegionalNames {
public:
    virtual ~RegionalNames() = default;
    virtual std::string weekdayName(int weekday) const = 0; // 0 Sunday .. 6 Saturday
    virtual std::string monthName(int month) const = 0;     // 1 .. 12
};

struct FileDialogRequest {
    std::string title;
    std::string filter; // "Description|patterns|Description|patterns"
    int filterIndex = 0;
    std::string fileName; // start value; the choice on return
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // Each returns false when the user cancels.
    virtual bool chooseColour(Colour& colour) = 0;
    virtual bool chooseFont(FontSpec& font) = 0;
    virtual bool chooseOpenFile(FileDialogRequest& request) = 0;
};

// A picture load under way. Destroying it drops the load: its callback is never called, and
// whatever it still costs ends soon after.
class PictureLoad {
public:
    virtual ~PictureLoad() = default;
};

// Receives a loaded picture, or null when the file is missing, no picture this program can
// read, or one the loader's caps cut off.
using PictureLoaded = std::function<void(std::shared_ptr<const Picture>)>;

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Starts loading the picture at path and returns at once; loaded runs later on the
    // user-interface thread, never inside this call, and only while the returned load lives.
    // The file is read and decoded elsewhere, so the caller never waits for it. `largest` is the
    // largest size in pixels the picture is drawn at: the loader may scale it down to that, and
    // says so in Picture::scaledTo. Several loads of one file may share one picture.
    virtual std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                                     PictureLoaded loaded) = 0;
};

// A TCP client socket for a peer that sends one short reply. Events arrive on
// the user-interface thread. It keeps only a few hundred bytes not yet read;
// whatever a peer sends beyond them is read and dropped. A connection made
// that has not been told replyTaken() within its reply deadline ends in the
// error event "Connection timed out".
class TcpClient {
public:
    virtual ~TcpClient() = default;
    virtual void close() = 0;
    virtual bool setRemoteHost(const std::string& host) = 0;
    virtual bool setRemotePort(long long port) = 0;
    virtual bool connect() = 0;
    virtual std::string readAll() = 0;
    // The reply has been taken: from now on everything that arrives is read
    // and dropped unseen, and a peer that has not closed within the close
    // wait is closed by the client, which then raises the close event as if
    // the peer had closed.
    virtual void replyTaken() = 0;
    std::function<void()> onDataArrival;
    std::function<void()> onClose;
    std::function<void(const std::string& description)> onError;
};

// How an attempt to start the desktop's date and time settings tool went.
enum class ToolStart { Started, NotInstalled, Failed };

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::string currentDirectory() const = 0;
    // Starts the desktop's own date and time settings tool, detached. Failed when
    // a tool is installed but none could be started.
    virtual ToolStart startDateTimeTool() = 0;
};

// Everything the core needs from the outside world.
class Platform : public WindowSystem,
                 public MessageBoxes,
                 public ClockTimer,
                 public SystemClock,
                 public RegionalNames,
                 public CommonDialogs,
                 public PictureLoader,
                 public Desktop {
public:
    virtual TcpClient& tcpClient() = 0;
};

} // namespace horvane
