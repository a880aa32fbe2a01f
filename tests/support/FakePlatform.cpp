/*
 * A fake platform for the clock's tests. It records window, stacking, painting, menu, message,
 * clock, dialog and picture calls as lines in calls, and keeps each form's rect, shown flag,
 * stacking and painted picture keyed by the form's address. Modal dialogs, message boxes and popup
 * menus run the test's scripts (whileModal, whileMessage, chooseMenuItem) at once, inside the
 * call; modalDepth is raised around the first two. Time zones go through the C library by setting
 * TZ only for the moment of a lookup, and a zone name counts only if its file is on disk. Common
 * dialogs pop scripted answers, clock changes obey clockAnswer, and picture loads wait until
 * finishPictureLoads.
 */
#include "support/FakePlatform.h"

#include "base/CivilCalendar.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace horvane {

namespace {

// Pops the next scripted answer of a common dialog: a value is the user's
// choice, none (or no answer left) is a cancel.
template <typename T> bool takeAnswer(std::deque<std::optional<T>>& answers, T& choice) {
    // An empty queue and a queued nullopt both count as cancel, and choice keeps its value; e.g.
    // answers {nullopt, X} give false on the first call and set X on the second.
    if (answers.empty()) {
        return false;
    }
    const std::optional<T> answer = answers.front();
    answers.pop_front();
    if (!answer) {
        return false;
    }
    choice = *answer;
    return true;
}

// The local time of a moment under a TZ value, through the C library. The process's own TZ is
// put back at once, so no other test sees it changed; the tests run on one thread.
LocalDateTime timeUnderTz(const std::string& tz, long long utcSeconds) {
    // The old value is copied into a string before setenv, because setenv may overwrite the text
    // that getenv returned.
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TZ", tz.c_str(), 1);
    // localtime_r need not read TZ again by itself, so tzset must run before it for the new zone
    // to apply.
    tzset();
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // tzset runs again so that later local time calls use the restored TZ rather than the one set
    // above.
    tzset();
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to a calendar year and a
    // month from 1 to 12; tm_wday stays 0 for Sunday.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::string zoneFolder() {
    const char* folder = std::getenv("TZDIR");
    // An empty TZDIR is treated as if it were unset.
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// The C library quietly takes a name it cannot find as UTC, so the zone file itself decides
// whether the database holds the name.
bool isZoneName(const std::string& zone) {
    // Absolute paths, colons and any ".." segment are refused, so the name stays inside the zone
    // folder; wrapping the name in slashes also catches ".." at either end, e.g. "../x" becomes
    // "/../x/".
    if (zone.empty() || zone.front() == '/' || zone.find(':') != std::string::npos ||
        ("/" + zone + "/").find("/../") != std::string::npos) {
        return false;
    }
    std::ifstream file(zoneFolder() + "/" + zone, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails the read and is refused, like any file that does not
    // begin with "TZif".
    return file.read(magic, sizeof magic) && std::string(magic, sizeof magic) == "TZif";
}

// A zone of the real database, through the C library's TZ.
class ZoneUnderTz : public ZoneRules {
public:
    explicit ZoneUnderTz(std::string tz) : m_tz(std::move(tz)) {}
    // Each lookup sets TZ anew, so zones opened side by side do not disturb each other.
    LocalDateTime timeOf(long long utcSeconds) const override {
        return timeUnderTz(m_tz, utcSeconds);
    }

private:
    const std::string m_tz;
};

} // namespace

FakePlatform::FakePlatform() = default;

void FakePlatform::createWindow(Form& form) {
    calls.push_back("create " + form.name());
    // A new window sits at the origin with the form's inner size, and stays hidden until
    // showWindow.
    windows[&form] = Rect{0, 0, form.innerSize.width, form.innerSize.height};
    shown[&form] = false;
}

void FakePlatform::destroyWindow(Form& form) {
    calls.push_back("destroy " + form.name());
    // Only the rect and the shown flag are forgotten; stacking and painted entries for the form
    // remain.
    windows.erase(&form);
    shown.erase(&form);
}

void FakePlatform::showWindow(Form& form) {
    calls.push_back("show " + form.name());
    shown[&form] = true;
}

void FakePlatform::hideWindow(Form& form) {
    calls.push_back("hide " + form.name());
    shown[&form] = false;
}

void FakePlatform::showModal(Form& dialog, Form& owner) {
    calls.push_back("modal " + dialog.name() + " owner " + owner.name());
    shown[&dialog] = true;
    // The script runs before showModal returns, so "modal end" is recorded after everything the
    // test did inside the dialog; the shown flag is not reset afterwards.
    if (whileModal) {
        ++modalDepth;
        whileModal(dialog);
        --modalDepth;
    }
    calls.push_back("modal end " + dialog.name());
}

Rect FakePlatform::windowRect(const Form& form) const {
    const auto it = windows.find(&form);
    // A form that was never created, or was destroyed, reads as an empty Rect.
    return it == windows.end() ? Rect{} : it->second;
}

void FakePlatform::setWindowRect(Form& form, const Rect& rect) {
    // No call is recorded here, and a form without a window gets an entry all the same.
    windows[&form] = rect;
}

Size FakePlatform::measureText(const FontSpec&, const std::string& text) const {
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    // A CR LF pair counts as one break, and so does a lone CR or LF; e.g. "Date\r\nTime" gives 2
    // lines with a longest of 4, so the size is 4 charWidth by 2 lineHeight.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        if (text[i] == '\n' || text[i] == '\r') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    // Empty text measures 0 wide by one line high, since lines starts at 1.
    return {static_cast<double>(longest) * charWidth, static_cast<double>(lines) * lineHeight};
}

void FakePlatform::setStacking(Form& form, Stacking s) {
    // The enumerator's value indexes this table, so its order has to follow Stacking's.
    static const char* const names[] = {"top", "normal", "bottom"};
    calls.push_back(std::string("stack ") + names[static_cast<int>(s)] + " " + form.name());
    stacking[&form] = s;
}

void FakePlatform::paintPicture(Form& form, const Picture& picture) {
    calls.push_back("paint " + form.name());
    painted[&form] = picture.path;
}

void FakePlatform::clearDrawing(Form& form) {
    calls.push_back("clear " + form.name());
    painted.erase(&form);
}

void FakePlatform::showPopupMenu(Form& menuOwner, Form& at) {
    calls.push_back("popup " + menuOwner.name() + " at " + at.name());
    // Without a chooseMenuItem script the menu closes and nothing is chosen.
    if (!chooseMenuItem) {
        return;
    }
    MenuItem* item = chooseMenuItem(menuOwner);
    // A null, disabled or handler-less item does nothing, as a click on such an item would.
    if (item && item->enabled() && item->onClick) {
        item->onClick();
    }
}

void FakePlatform::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
    ShownMessage message{text, icon, title};
    calls.push_back("message " + title);
    messages.push_back(message);
    // The script runs while the box is counted as open, so code it triggers sees modalDepth above
    // zero.
    if (whileMessage) {
        ++modalDepth;
        whileMessage(message);
        --modalDepth;
    }
}

LocalDateTime FakePlatform::localTimeOf(long long utcSeconds) const {
    return timeUnderTz(zone, utcSeconds);
}

std::shared_ptr<const ZoneRules> FakePlatform::openZone(const std::string& zoneName) const {
    // The counter also counts names that turn out to be invalid.
    ++zoneLookups;
    if (!isZoneName(zoneName)) {
        return nullptr;
    }
    // The leading ':' makes TZ name a zone file rather than a rule string.
    return std::make_shared<const ZoneUnderTz>(":" + zoneName);
}

std::vector<std::string> FakePlatform::zoneNames() const {
    // A list set by the test takes precedence over the database on disk.
    if (zoneList) {
        return *zoneList;
    }
    // The database's own zones, as its source lists them ("Z name offset ...").
    std::vector<std::string> names;
    // If tzdata.zi is missing the list comes out empty; the names are then sorted and any name
    // listed twice is kept once.
    std::ifstream source(zoneFolder() + "/tzdata.zi");
    std::string line;
    while (std::getline(source, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::string name;
        if (fields >> kind >> name && kind == "Z") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool FakePlatform::canSetDate(int year, int month, int day) const {
    // As a Linux system clock: nothing before 1970, nothing a real calendar lacks.
    return year >= 1970 && year <= 2200 && isRealDate({year, month, day});
}

ClockChange FakePlatform::setTimeOfDay(int hour, int minute, int second) {
    calls.push_back("set time " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                    std::to_string(second));
    // The call is recorded in every case, but a clockAnswer other than Done leaves the clock as it
    // was.
    if (clockAnswer != ClockChange::Done) {
        return clockAnswer;
    }
    clock.hour = hour;
    clock.minute = minute;
    clock.second = second;
    return ClockChange::Done;
}

ClockChange FakePlatform::setDate(int year, int month, int day) {
    calls.push_back("set date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                    std::to_string(day));
    if (clockAnswer != ClockChange::Done) {
        return clockAnswer;
    }
    clock.year = year;
    clock.month = month;
    clock.day = day;
    return ClockChange::Done;
}

bool FakePlatform::chooseColour(Colour& colour) {
    calls.push_back("colour dialog");
    // The starting colour is recorded before the answer can overwrite it.
    colourRequests.push_back(colour);
    return takeAnswer(colourAnswers, colour);
}

bool FakePlatform::chooseFont(FontSpec& font) {
    calls.push_back("font dialog");
    fontRequests.push_back(font);
    return takeAnswer(fontAnswers, font);
}

// On cancel, request.fileName keeps the name the dialog was started with.
bool FakePlatform::chooseOpenFile(FileDialogRequest& request) {
    calls.push_back("file dialog " + request.title);
    fileRequests.push_back(request);
    return takeAnswer(fileAnswers, request.fileName);
}

namespace {

// Marks its load dropped when the core lets go of it.
class FakePictureLoad : public PictureLoad {
public:
    explicit FakePictureLoad(std::function<void()> drop) : m_drop(std::move(drop)) {}
    ~FakePictureLoad() override { m_drop(); }

private:
    std::function<void()> m_drop;
};

} // namespace

std::unique_ptr<PictureLoad> FakePlatform::loadPicture(const std::string& path, Size largest,
                                                       PictureLoaded loaded) {
    calls.push_back("load picture " + path);
    // The asked size is recorded before the throwing check, so a load that throws still shows what
    // it asked for.
    pictureAsked[path] = largest;
    if (throwingPictures.count(path) != 0) {
        throw std::runtime_error("cannot read " + path);
    }
    auto pending =
        std::make_shared<PendingPicture>(PendingPicture{path, largest, std::move(loaded)});
    m_pictureLoads.push_back(pending);
    // The handle's lambda shares the pending entry with the queue, so a drop marks the same entry
    // that finishPictureLoads will skip.
    return std::make_unique<FakePictureLoad>([pending] { pending->dropped = true; });
}

int FakePlatform::finishPictureLoads() {
    int delivered = 0;
    while (!m_pictureLoads.empty()) {
        const std::shared_ptr<PendingPicture> next = m_pictureLoads.front();
        // The entry is removed before its callback runs, so loads the callback starts are appended
        // and delivered in this same loop.
        m_pictureLoads.erase(m_pictureLoads.begin());
        if (next->dropped) {
            continue;
        }
        ++delivered;
        const PictureLoaded loaded = next->loaded; // the callback may drop its own load
        loaded(pictureOf(next->path, next->largest));
    }
    return delivered;
}

int FakePlatform::picturesLoading() const {
    int loading = 0;
    for (const auto& pending : m_pictureLoads) {
        loading += pending->dropped ? 0 : 1;
    }
    return loading;
}

std::shared_ptr<const Picture> FakePlatform::pictureOf(const std::string& path,
                                                       Size largest) const {
    const auto it = pictures.find(path);
    if (it == pictures.end()) {
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    picture->widthHiMetric = hiMetricOfPixels(static_cast<int>(it->second.width));
    picture->heightHiMetric = hiMetricOfPixels(static_cast<int>(it->second.height));
    // A zero width or height means no limit; e.g. a 400 by 300 picture asked at 200 by 200 gets
    // scaledTo 200 by 200, while asked at 0 by 0 it is left unscaled.
    const bool asked = largest.width > 0 && largest.height > 0;
    if (asked && (it->second.width > largest.width || it->second.height > largest.height)) {
        picture->scaledTo = largest;
    }
    return picture;
}

} // namespace horvane
