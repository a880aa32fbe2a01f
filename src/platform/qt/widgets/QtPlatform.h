#pragma once

#include "platform/qt/system/QtClockTimer.h"
#include "platform/qt/system/QtDesktop.h"
#include "platform/qt/system/QtRegionalNames.h"
#include "platform/qt/system/QtSystemClock.h"
#include "platform/qt/widgets/ClockInUse.h"
#include "platform/qt/widgets/ModalWindows.h"
#include "platform/qt/widgets/QtCommonDialogs.h"
#include "platform/qt/widgets/QtMessageBoxes.h"
#include "platform/qt/widgets/QtWindowSystem.h"
#include "ports/Platform.h"

#include <QObject>

#include <memory>
#include <utility>

namespace horvane {

// The platform on Qt 6 Widgets and Linux: every role, each by a part of its own. The windows
// (QtWindowSystem), the message boxes (QtMessageBoxes) and the pickers (QtCommonDialogs) share
// the count of modal windows open over the clocks (ModalWindows) and the clock they belong to
// (ClockInUse); the system clock (QtSystemClock), the clock timer (QtClockTimer), the regional
// names (QtRegionalNames) and the desktop (QtDesktop) stand alone. The socket and the picture
// loader are given to it, so that each can be tested alone. Ending the program spans the parts.
class QtPlatform : public QObject, public Platform {
    Q_OBJECT
public:
    QtPlatform(PictureLoader& pictures, TcpClient& socket);
    ~QtPlatform() override;

    void createWindow(Form& form) override { m_windows.createWindow(form); }
    void destroyWindow(Form& form) override { m_windows.destroyWindow(form); }
    void showWindow(Form& form) override { m_windows.showWindow(form); }
    void hideWindow(Form& form) override { m_windows.hideWindow(form); }
    void showModal(Form& dialog, Form& owner) override { m_windows.showModal(dialog, owner); }
    Rect windowRect(const Form& form) const override { return m_windows.windowRect(form); }
    void setWindowRect(Form& form, const Rect& rect) override {
        m_windows.setWindowRect(form, rect);
    }
    std::vector<Rect> monitors() const override { return m_windows.monitors(); }
    Size measureText(const FontSpec& font, const std::string& text) const override {
        return m_windows.measureText(font, text);
    }
    void setStacking(Form& form, Stacking stacking) override {
        m_windows.setStacking(form, stacking);
    }
    void setWindowLook(Form& form, const WindowLook& look) override {
        m_windows.setWindowLook(form, look);
    }
    void paintPicture(Form& form, const Picture& picture) override {
        m_windows.paintPicture(form, picture);
    }
    void clearDrawing(Form& form) override { m_windows.clearDrawing(form); }
    void showPopupMenu(Form& menuOwner, Form& at) override {
        m_windows.showPopupMenu(menuOwner, at);
    }
    bool inModalLoop() const override { return m_modal.loops() > 0; }
    bool hasTrayHost() const override { return m_windows.hasTrayHost(); }
    void quit() override;

    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override {
        m_boxes.messageBox(text, icon, title);
    }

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

    bool chooseColour(Colour& colour) override { return m_pickers.chooseColour(colour); }
    bool chooseFont(FontSpec& font) override { return m_pickers.chooseFont(font); }
    bool chooseOpenFile(FileDialogRequest& request) override {
        return m_pickers.chooseOpenFile(request);
    }

    std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                             PictureLoaded loaded) override;

    std::string currentDirectory() const override { return m_desktop.currentDirectory(); }
    ToolStart startDateTimeTool() override { return m_desktop.startDateTimeTool(); }

    TcpClient& tcpClient() override { return m_socket; }

    // The widget that renders a form, for tests and screenshots.
    QWidget* widgetOf(const Form& form) const { return m_windows.widgetOf(form); }

    // Closes the popup menu and every modal dialog and message box, innermost first, so that
    // the program can end while one is open. Each closes as if cancelled.
    void closeModalWindows() { ModalWindows::closeAll(); }
    // True once quit() has run: dialogs, message boxes and menus no longer open, so that
    // whatever ran beneath a closed dialog finishes without waiting for the user.
    bool ending() const { return m_modal.ending(); }

private:
    PictureLoader& m_pictures;
    TcpClient& m_socket;
    ModalWindows m_modal;
    ClockInUse m_clocks;
    QtWindowSystem m_windows{m_modal, m_clocks};
    QtMessageBoxes m_boxes{m_modal, m_clocks};
    QtCommonDialogs m_pickers{m_modal, m_clocks};
    QtSystemClock m_systemClock;
    QtClockTimer m_clockTimer{m_systemClock};
    QtRegionalNames m_names;
    QtDesktop m_desktop;
};

} // namespace horvane
