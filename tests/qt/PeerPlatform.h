/*
 * A Platform for tests with no window system. Window, drawing, dialog and picture calls do nothing
 * or return empty results. messageBox appends to messages and then calls onMessage. Time calls go
 * to the SystemClock passed in when there is one; otherwise they read and write the public clock
 * field, with UTC as the zone.
 */
#pragma once

#include "base/CivilCalendar.h"
#include "platform/qt/net/QtTcpClient.h"
#include "ports/Platform.h"

#include <functional>
#include <string>
#include <vector>

namespace horvane {

// One recorded message box, holding the same arguments messageBox was called with.
struct Shown {
    std::string text;
    MessageIcon icon;
    std::string title;
};

// The platform of the daytime peer tests: a real socket, message boxes recorded in memory,
// nothing of the window system, and a clock in memory unless a real one is handed in (only
// ever to a process that lacks the right to set the machine's clock).
class PeerPlatform : public Platform {
public:
    // Without realClock every time call uses the in-memory clock field; the real socket gets the
    // given deadlines.
    explicit PeerPlatform(TcpDeadlines deadlines = {}, SystemClock* realClock = nullptr)
        : socket(nullptr, deadlines), m_realClock(realClock) {}

    void createWindow(Form&) override {}
    void destroyWindow(Form&) override {}
    void showWindow(Form&) override {}
    void hideWindow(Form&) override {}
    void showModal(Form&, Form&) override {}
    Rect windowRect(const Form&) const override { return {}; }
    void setWindowRect(Form&, const Rect&) override {}
    // A single 1024 x 768 screen at the origin, so code that places windows always finds one.
    std::vector<Rect> monitors() const override { return {{0, 0, 1024, 768}}; }
    Size measureText(const FontSpec&, const std::string&) const override { return {}; }
    void setStacking(Form&, Stacking) override {}
    void setWindowLook(Form&, const WindowLook&) override {}
    void paintPicture(Form&, const Picture&) override {}
    void clearDrawing(Form&) override {}
    void showPopupMenu(Form&, Form&) override {}
    bool inModalLoop() const override { return false; }
    bool hasTrayHost() const override { return false; }
    void quit() override {}
    // The box is stored before onMessage runs, so the callback already finds it in messages.
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override {
        messages.push_back({text, icon, title});
        if (onMessage) {
            onMessage(title);
        }
    }
    void startClockTimer(std::function<void()>) override {}
    void armClockTimer(long long) override {}
    LocalDateTime now() const override { return m_realClock ? m_realClock->now() : clock; }
    LocalDateTime localTimeOf(long long utcSeconds) const override {
        // The zone of these tests is UTC unless a real clock says otherwise.
        if (m_realClock) {
            return m_realClock->localTimeOf(utcSeconds);
        }
        // Floors the division for times before the epoch, where C++ truncates toward zero:
        // utcSeconds -1 gives day (0)/secondsPerDay - 1 = -1 and second secondsPerDay - 1, the
        // last second of the previous day, while -secondsPerDay gives day -1 and second 0.
        const long long day =
            utcSeconds >= 0 ? utcSeconds / secondsPerDay : (utcSeconds + 1) / secondsPerDay - 1;
        const long long second = utcSeconds - day * secondsPerDay;
        const CalendarDate date = dateOfDayNumber(day);
        return {date.year,
                date.month,
                date.day,
                static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60),
                0};
    }
    // Without a real clock UTC time stays at 0 whatever the clock field holds.
    long long utcNow() const override { return m_realClock ? m_realClock->utcNow() : 0; }
    std::shared_ptr<const ZoneRules> openZone(const std::string& zone) const override {
        return m_realClock ? m_realClock->openZone(zone) : nullptr;
    }
    std::vector<std::string> zoneNames() const override {
        return m_realClock ? m_realClock->zoneNames() : std::vector<std::string>{};
    }
    bool canSetDate(int year, int month, int day) const override {
        // The in-memory clock accepts any date from 1970 on.
        return m_realClock ? m_realClock->canSetDate(year, month, day) : year >= 1970;
    }
    ClockChange setTimeOfDay(int hour, int minute, int second) override {
        if (m_realClock) {
            return m_realClock->setTimeOfDay(hour, minute, second);
        }
        // Writes straight into clock with no range check, so the next now() returns it; the
        // in-memory path always reports Done.
        clock.hour = hour;
        clock.minute = minute;
        clock.second = second;
        return ClockChange::Done;
    }
    ClockChange setDate(int year, int month, int day) override {
        if (m_realClock) {
            return m_realClock->setDate(year, month, day);
        }
        clock.year = year;
        clock.month = month;
        clock.day = day;
        return ClockChange::Done;
    }
    std::string weekdayName(int) const override { return {}; }
    std::string monthName(int) const override { return {}; }
    bool chooseColour(Colour&) override { return false; }
    bool chooseFont(FontSpec&) override { return false; }
    bool chooseOpenFile(FileDialogRequest&) override { return false; }
    // Returns no load object, so no picture ever arrives.
    std::unique_ptr<PictureLoad> loadPicture(const std::string&, Size, PictureLoaded) override {
        return nullptr;
    }
    std::string currentDirectory() const override { return "/tmp/"; }
    ToolStart startDateTimeTool() override { return ToolStart::NotInstalled; }
    // The one real part: the socket built in the constructor.
    TcpClient& tcpClient() override { return socket; }

    QtTcpClient socket;
    // The starting time of the in-memory clock, changed by setDate and setTimeOfDay.
    LocalDateTime clock{2025, 6, 30, 7, 0, 0, 1};
    std::vector<Shown> messages;
    // Receives only the title of each box, after it is recorded.
    std::function<void(const std::string& title)> onMessage;

private:
    SystemClock* m_realClock;
};

} // namespace horvane
