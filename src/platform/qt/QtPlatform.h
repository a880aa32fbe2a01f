#pragma once

#include "platform/Platform.h"
#include "platform/qt/FormView.h"
#include "platform/qt/SystemZoneWatcher.h"
#include "platform/qt/WallClockTimer.h"
#include "platform/qt/ZoneDatabase.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

namespace horvane {

// The platform on Qt 6 Widgets and Linux: windows through FormView, stacking
// through the window manager's states, the system clock through the C library,
// common dialogs through Qt's own. The socket and the picture loader are given
// to it, so that each can be tested alone.
class QtPlatform : public QObject, public Platform {
    Q_OBJECT
public:
    QtPlatform(PictureLoader& pictures, TcpClient& socket);
    ~QtPlatform() override;

    void createWindow(Form& form) override;
    void destroyWindow(Form& form) override;
    void showWindow(Form& form) override;
    void hideWindow(Form& form) override;
    void showModal(Form& dialog, Form& owner) override;
    Rect windowRect(const Form& form) const override;
    void setWindowRect(Form& form, const Rect& rect) override;
    std::vector<Rect> monitors() const override;
    Size measureText(const FontSpec& font, const std::string& text) const override;
    void setStacking(Form& form, Stacking stacking) override;
    void paintPicture(Form& form, const Picture& picture) override;
    void clearDrawing(Form& form) override;
    void showPopupMenu(Form& menuOwner, Form& at) override;
    bool inModalLoop() const override { return m_modalLoops > 0; }
    void quit() override;

    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;

    void startClockTimer(std::function<void()> tick) override;
    void armClockTimer(long long utcSecond) override;

    LocalDateTime now() const override;
    LocalDateTime localTimeOf(long long utcSeconds) const override;
    long long utcNow() const override;
    std::shared_ptr<const ZoneRules> openZone(const std::string& zone) const override {
        return m_zones.open(zone);
    }
    std::vector<std::string> zoneNames() const override { return m_zones.names(); }
    bool canSetDate(int year, int month, int day) const override;
    ClockChange setTimeOfDay(int hour, int minute, int second) override;
    ClockChange setDate(int year, int month, int day) override;

    std::string weekdayName(int weekday) const override;
    std::string monthName(int month) const override;

    bool chooseColour(Colour& colour) override;
    bool chooseFont(FontSpec& font) override;
    bool chooseOpenFile(FileDialogRequest& request) override;

    std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                             PictureLoaded loaded) override;

    std::string currentDirectory() const override;
    ToolStart startDateTimeTool() override;

    TcpClient& tcpClient() override { return m_socket; }

    // The widget that renders a form, for tests and screenshots.
    QWidget* widgetOf(const Form& form) const;

    // Closes the popup menu and every modal dialog and message box, innermost first, so that
    // the program can end while one is open. Each closes as if cancelled.
    void closeModalWindows();
    // True once quit() has run: dialogs, message boxes and menus no longer open, so that
    // whatever ran beneath a closed dialog finishes without waiting for the user.
    bool ending() const { return m_ending; }

private:
    // The timer woke: it is armed for the next whole second, then the tick may arm it later.
    void clockTimerWoke();
    void chooseClockKind(FormView& clock, Stacking stacking);
    FormView* view(const Form& form) const;
    // The window a picker or a message box belongs to: the open modal dialog (the setup
    // dialog for its pickers), otherwise the clock.
    QWidget* dialogOwner() const;
    // Runs a modal window's event loop, counted for inModalLoop; returns what it returns.
    template <typename Run> auto runModal(Run run);
    // Makes clock the one in use, remembering the one before it.
    void useClock(QWidget* clock);
    // Another visible clock for message boxes and pickers when the current one is hidden.
    QWidget* visibleClockOtherThan(const QWidget* hidden) const;

    PictureLoader& m_pictures;
    TcpClient& m_socket;
    std::map<const Form*, std::unique_ptr<FormView>> m_views;
    WallClockTimer m_timer{[this] { clockTimerWoke(); }};
    // A new system zone shows at once, as a set clock does, in every clock that follows it.
    SystemZoneWatcher m_zoneWatcher{"/etc/localtime", [this] { clockTimerWoke(); }};
    std::function<void()> m_tick;
    // The clock the user last worked with: the one whose menu or dialog was opened last, or the
    // one created last. Message boxes and pickers opened outside a dialog belong to it.
    QPointer<QWidget> m_currentClock;
    // The clock in use before the current one: the one to go back to when the current one is
    // closed, as a clock made a moment ago that could not be kept.
    QPointer<QWidget> m_previousClock;
    int m_modalLoops = 0; // modal windows whose event loops are running, nested
    bool m_ending = false;
    ZoneDatabase m_zones;
};

} // namespace horvane
