#pragma once

#include "net/ReplyBuffer.h"
#include "ports/Platform.h"
#include "support/EnglishNames.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace horvane {

// A message box as the fake records it.
struct ShownMessage {
    std::string text;
    MessageIcon icon;
    std::string title;
    bool operator==(const ShownMessage&) const = default;
};

// A socket whose events the test raises by hand and whose calls it records.
// What arrives goes through the program's own reply buffer, as on a real socket.
class FakeTcpClient : public TcpClient {
public:
    void close() override {
        calls.push_back("close");
        open = false;
        pending.reset();
    }
    void replyTaken() override {
        calls.push_back("reply taken");
        pending.dropFromNowOn();
    }
    bool setRemoteHost(const std::string& host) override {
        calls.push_back("host " + host);
        remoteHost = host;
        return !failHost;
    }
    bool setRemotePort(long long port) override {
        calls.push_back("port " + std::to_string(port));
        remotePort = port;
        return !failPort && port >= 0 && port <= 65535;
    }
    bool connect() override {
        calls.push_back("connect");
        if (failConnect) {
            return false;
        }
        open = true;
        pending.reset();
        return true;
    }
    std::string readAll() override { return pending.take(); }
    // Test side: the server sends data, closes, or the connection fails. Data
    // that is all dropped raises no event, as on a real socket.
    void arrive(const std::string& data) {
        if (pending.keep(data) && onDataArrival) {
            onDataArrival();
        }
    }
    void serverCloses() {
        if (onClose) {
            onClose();
        }
    }
    void fail(const std::string& description) {
        if (onError) {
            onError(description);
        }
    }

    std::vector<std::string> calls;
    std::string remoteHost;
    long long remotePort = 0;
    ReplyBuffer pending;
    bool open = false;
    bool failHost = false;
    bool failPort = false;
    bool failConnect = false;
};

// The whole platform in memory: a settable clock, a virtual screen, recorded
// window calls and scripted answers for dialogs. Every call lands in `calls`
// as a short text so tests can check order where order matters.
class FakePlatform : public Platform {
public:
    FakePlatform();

    // WindowSystem
    void createWindow(Form& form) override;
    void destroyWindow(Form& form) override;
    void showWindow(Form& form) override;
    void hideWindow(Form& form) override;
    void showModal(Form& dialog, Form& owner) override;
    bool inModalLoop() const override { return modalDepth > 0; }
    bool hasTrayHost() const override { return trayHost; }
    Rect windowRect(const Form& form) const override;
    void setWindowRect(Form& form, const Rect& rect) override;
    std::vector<Rect> monitors() const override { return desktop; }
    Size measureText(const FontSpec& font, const std::string& text) const override;
    void setStacking(Form& form, Stacking stacking) override;
    void setWindowLook(Form& form, const WindowLook& look) override { looks[&form] = look; }
    void paintPicture(Form& form, const Picture& picture) override;
    void clearDrawing(Form& form) override;
    void showPopupMenu(Form& menuOwner, Form& at) override;
    void quit() override { calls.push_back("quit"); }

    // MessageBoxes
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;

    // ClockTimer
    void startClockTimer(std::function<void()> tick) override { timerTick = std::move(tick); }
    void armClockTimer(long long utcSecond) override { armedSecond = utcSecond; }

    // SystemClock
    LocalDateTime now() const override { return clock; }
    LocalDateTime localTimeOf(long long utcSeconds) const override;
    long long utcNow() const override { return utc; }
    // Through the real zone database, so that the fake agrees with the system.
    std::shared_ptr<const ZoneRules> openZone(const std::string& zoneName) const override;
    std::vector<std::string> zoneNames() const override;
    bool canSetDate(int year, int month, int day) const override;
    ClockChange setTimeOfDay(int hour, int minute, int second) override;
    ClockChange setDate(int year, int month, int day) override;

    // RegionalNames
    std::string weekdayName(int weekday) const override { return names.weekdayName(weekday); }
    std::string monthName(int month) const override { return names.monthName(month); }

    // CommonDialogs: each pops the next scripted answer; none means cancel.
    bool chooseColour(Colour& colour) override;
    bool chooseFont(FontSpec& font) override;
    bool chooseOpenFile(FileDialogRequest& request) override;

    // PictureLoader: files named in `pictures` load with that size in pixels, delivered only
    // when the test calls finishPictureLoads; a dropped load is never delivered.
    std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                             PictureLoaded loaded) override;
    // Test side: delivers every load under way, in the order they were started, including
    // loads that the deliveries start; returns how many were delivered.
    int finishPictureLoads();
    // Loads started and neither delivered nor dropped.
    int picturesLoading() const;
    // The picture a file of `pictures` loads as (null for any other file), without a load; scaled
    // down to `largest` where it is larger, as the real loader does.
    std::shared_ptr<const Picture> pictureOf(const std::string& path, Size largest = {}) const;

    // Desktop
    std::string currentDirectory() const override { return currentDir; }
    ToolStart startDateTimeTool() override {
        calls.push_back("dateTimeTool");
        return dateTimeTool;
    }

    TcpClient& tcpClient() override { return socket; }

    // Test controls and records.
    LocalDateTime clock{1999, 8, 7, 14, 5, 9, 6};
    // The moment utcNow answers: the same as `clock` in the default zone. A test that moves one
    // moves the other where both count.
    long long utc = 934'034'709;
    // How many zones were opened (names looked up in the database).
    mutable int zoneLookups = 0;
    // What zoneNames answers; unset, the zones of the real database.
    std::optional<std::vector<std::string>> zoneList;
    std::vector<Rect> desktop{{0, 0, 1024, 768}}; // one monitor unless a test says otherwise
    std::string currentDir = "/tmp/";
    ToolStart dateTimeTool = ToolStart::Started;
    // The zone of localTimeOf as a POSIX TZ text: "UTC0", "IST-5:30",
    // "CET-1CEST,M3.5.0,M10.5.0/3" (no zone database needed).
    std::string zone = "UTC0";
    // What the system answers to a change of the clock; the clock changes only on Done.
    ClockChange clockAnswer = ClockChange::Done;
    // Pixels per character and per line for measured text.
    double charWidth = 8;
    double lineHeight = 16;
    std::vector<std::string> calls;
    std::vector<ShownMessage> messages;
    std::map<const Form*, Rect> windows;
    std::map<const Form*, Stacking> stacking;
    std::map<const Form*, WindowLook> looks;
    std::map<const Form*, bool> shown;
    std::map<const Form*, std::string> painted; // path of the picture painted, if any
    std::map<std::string, Size> pictures;       // path -> size in pixels
    std::map<std::string, Size> pictureAsked;   // path -> the size its last load asked for
    std::set<std::string> throwingPictures;     // starting to load these throws
    std::deque<std::optional<Colour>> colourAnswers;
    std::deque<std::optional<FontSpec>> fontAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<Colour> colourRequests; // the colour each colour dialog started at
    std::vector<FontSpec> fontRequests; // the font each font dialog started at
    std::function<void()> timerTick;
    // The second the clock timer was last armed for; unset until it is.
    std::optional<long long> armedSecond;
    int modalDepth = 0;   // modal dialogs and message boxes being shown, nested
    bool trayHost = true; // the desktop has a system tray
    // Runs while a modal dialog is shown (the user's actions in it).
    std::function<void(Form&)> whileModal;
    // Runs while a message box is shown.
    std::function<void(const ShownMessage&)> whileMessage;
    // Runs while the popup menu is open: the item the user chooses, if any.
    std::function<MenuItem*(Form&)> chooseMenuItem;
    FakeTcpClient socket;
    EnglishNames names;

private:
    struct PendingPicture {
        std::string path;
        Size largest;
        PictureLoaded loaded;
        bool dropped = false;
    };
    std::vector<std::shared_ptr<PendingPicture>> m_pictureLoads;
};

} // namespace horvane
