#pragma once

#include "platform/qt/system/QtClockTimer.h"
#include "platform/qt/system/QtDesktop.h"
#include "platform/qt/system/QtRegionalNames.h"
#include "platform/qt/system/QtSystemClock.h"
#include "platform/qt/widgets/ClockDesktopWindow.h"
#include "platform/qt/widgets/DialogWindow.h"
#include "platform/qt/widgets/FormWindow.h"
#include "platform/qt/widgets/MessageBoxTurns.h"
#include "ports/Platform.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <utility>

namespace horvane {

// The platform on Qt 6 Widgets and Linux. Its own job is the windows: forms through their windows
// (ClockDesktopWindow, DialogWindow), stacking through the window manager's states, and the windows
// that run a modal loop over them (dialogs, message boxes, pickers, the popup menu), which share
// one owner and one count of open loops. The roles with no window hand over to parts of their own:
// the system clock (QtSystemClock), the clock timer (QtClockTimer), the regional names
// (QtRegionalNames) and the desktop (QtDesktop). The socket and the picture loader are given to it,
// so that each can be tested alone.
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
    void setWindowLook(Form& form, const WindowLook& look) override;
    void paintPicture(Form& form, const Picture& picture) override;
    void clearDrawing(Form& form) override;
    void showPopupMenu(Form& menuOwner, Form& at) override;
    bool inModalLoop() const override { return m_modalLoops > 0; }
    bool hasTrayHost() const override;
    void quit() override;

    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;

    void startClockTimer(std::function<void()> tick) override {
        m_clockTimer.startClockTimer(std::move(tick));
    }
    void armClockTimer(long long utcSecond) override { m_clockTimer.armClockTimer(utcSecond); }

    LocalDateTime now() const override { return m_systemClock.now(); }
    LocalDateTime localTimeOf(long long utcSeconds) const override {
        return m_systemClock.localTimeOf(utcSeconds);
    }
    long long utcNow() const override { return m_systemClock.utcNow(); }
    std::shared_ptr<const ZoneRules> openZone(const std::string& zone) const override {
        return m_systemClock.openZone(zone);
    }
    std::vector<std::string> zoneNames() const override { return m_systemClock.zoneNames(); }
    bool canSetDate(int year, int month, int day) const override {
        return m_systemClock.canSetDate(year, month, day);
    }
    ClockChange setTimeOfDay(int hour, int minute, int second) override {
        return m_systemClock.setTimeOfDay(hour, minute, second);
    }
    ClockChange setDate(int year, int month, int day) override {
        return m_systemClock.setDate(year, month, day);
    }

    std::string weekdayName(int weekday) const override { return m_names.weekdayName(weekday); }
    std::string monthName(int month) const override { return m_names.monthName(month); }

    bool chooseColour(Colour& colour) override;
    bool chooseFont(FontSpec& font) override;
    bool chooseOpenFile(FileDialogRequest& request) override;

    std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                             PictureLoaded loaded) override;

    std::string currentDirectory() const override { return m_desktop.currentDirectory(); }
    ToolStart startDateTimeTool() override { return m_desktop.startDateTimeTool(); }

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
    void chooseClockKind(ClockDesktopWindow& clock, Stacking stacking);
    FormWindow* view(const Form& form) const;
    ClockDesktopWindow* clockView(const Form& form) const;
    DialogWindow* dialogView(const Form& form) const;
    // The window a picker or a message box belongs to: the open modal dialog (the setup
    // dialog for its pickers), otherwise the clock.
    QWidget* dialogOwner() const;
    // Runs a modal window's event loop, counted for inModalLoop; returns what it returns.
    template <typename Run> auto runModal(Run run);
    // Shows one message box and waits until it is closed.
    void showBox(const BoxRequest& request);
    // Makes clock the one in use, remembering the one before it.
    void useClock(QWidget* clock);
    // Another visible clock for message boxes and pickers when the current one is hidden.
    QWidget* visibleClockOtherThan(const QWidget* hidden) const;

    PictureLoader& m_pictures;
    TcpClient& m_socket;
    std::map<const Form*, std::unique_ptr<FormWindow>> m_views;
    // The clock the user last worked with: the one whose menu or dialog was opened last, or the
    // one created last. Message boxes and pickers opened outside a dialog belong to it.
    QPointer<QWidget> m_currentClock;
    // The clock in use before the current one: the one to go back to when the current one is
    // closed, as a clock made a moment ago that could not be kept.
    QPointer<QWidget> m_previousClock;
    int m_modalLoops = 0; // modal windows whose event loops are running, nested
    MessageBoxTurns m_boxes;
    bool m_ending = false;
    QtSystemClock m_systemClock;
    QtClockTimer m_clockTimer{m_systemClock};
    QtRegionalNames m_names;
    QtDesktop m_desktop;
};

} // namespace horvane
