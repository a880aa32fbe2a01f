// The drawn change's lag, seen from outside the programs: how long after the wall-clock moment
// a clock's text changes its window shows the new picture, taken from the X server's damage
// events. It watches windows of any program (Horvane, xclock, a Qt clock) on one display at once
// and takes a picture of a window at each damage event, so it tells a new picture from the
// same one drawn again. It does not read the text, start programs or judge against targets.
//
// bench_lag SECONDS ROW=WINDOW:PACE[:OFFSET] ...
//
// WINDOW is a window id (decimal or 0x hex). PACE is when the text changes: "second", "minute"
// (of the time OFFSET seconds ahead of UTC, 0 when left out) or "beat" (Internet time, 86.4 s,
// counted in the time OFFSET seconds ahead of UTC). Windows with the same ROW name are counted
// together. Prints one line a row:
//   ROW windows draws moments changed median_ms p99_ms max_ms missed twice early
// and last, as the floor of what it can see, how late its own timer woke at each whole second:
//   watcher seconds median_ms p99_ms max_ms

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t nsPerSecond = 1'000'000'000;

// Damage events closer than this to the one before belong to one draw: a repaint may reach
// the server as several requests, each reported on its own, and on a busy machine the server
// may be held up between them. The clocks watched change at most about once a second.
constexpr std::int64_t drawGapNs = 100'000'000;

// A new picture this long before a change of the text is taken as drawn early for it; one
// further before is counted against the change before (a clock does not draw a whole
// second early, but a timer may well fire a little before its moment).
constexpr std::int64_t earlyReachNs = 100'000'000;

std::int64_t realtimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return std::int64_t{ts.tv_sec} * nsPerSecond + ts.tv_nsec;
}

enum class Pace { Second, Minute, Beat };

struct Watched {
    std::string row;
    Window window = 0;
    Pace pace = Pace::Second;
    long long offset = 0; // seconds ahead of UTC of the time the text counts in
    Damage damage = 0;
    std::uint64_t picture = 0; // the picture before the run
    struct Event {
        std::int64_t at;
        std::uint64_t picture;
    };
    std::vector<Event> events;
};

// Whether the text of a clock with this pace changes at the whole UTC second utc: every text
// is made from whole seconds, so each change falls on one.
bool changesAt(const Watched& w, long long utc) {
    const long long t = utc + w.offset;
    switch (w.pace) {
    case Pace::Second:
        return true;
    case Pace::Minute:
        return t % 60 == 0;
    case Pace::Beat:
        // Whole beats are t * 10 / 864, rounded down; t stays positive here.
        return (t * 10) / 864 != ((t - 1) * 10) / 864;
    }
    return false;
}

// The latest change at or before utc (at most a beat back).
long long changeAtOrBefore(const Watched& w, long long utc) {
    while (!changesAt(w, utc)) {
        --utc;
    }
    return utc;
}

bool badWindow = false;

int ignoreErrors(Display*, XErrorEvent*) {
    badWindow = true;
    return 0;
}

// A hash of the window's pixels as the server holds them now (FNV-1a), or 0 when it cannot be
// read (unmapped, gone).
std::uint64_t pictureOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    badWindow = false;
    if (!XGetWindowAttributes(display, window, &attributes) || badWindow ||
        attributes.map_state != IsViewable) {
        return 0;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image || badWindow) {
        return 0;
    }
    std::uint64_t hash = 1469598103934665603ULL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
    const std::size_t size =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    XDestroyImage(image);
    return hash;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, index == 0 ? 0 : index - 1)];
}

struct Row {
    int windows = 0, draws = 0, moments = 0, changed = 0, missed = 0, twice = 0, early = 0;
    std::vector<double> lagsMs;
};

// Adds one window's events to its row. The moments counted are the text changes after the
// start (with room for an early draw) and at least a second before the end, so that a picture
// drawn late but within its second is still seen.
void count(const Watched& w, std::int64_t start, std::int64_t end, Row& row) {
    struct Draw {
        std::int64_t at;
        bool changed;
    };
    std::vector<Draw> draws;
    std::uint64_t shown = w.picture;
    for (std::size_t i = 0; i < w.events.size();) {
        std::size_t last = i;
        while (last + 1 < w.events.size() &&
               w.events[last + 1].at - w.events[last].at <= drawGapNs) {
            ++last;
        }
        const std::uint64_t picture = w.events[last].picture;
        draws.push_back({w.events[i].at, picture != shown});
        shown = picture;
        i = last + 1;
    }

    // Each draw belongs to the latest change at or before it, or to the next change when it
    // comes at most earlyReachNs before that.
    std::map<long long, std::vector<Draw>> byMoment;
    for (const Draw& d : draws) {
        const long long moment = changeAtOrBefore(w, (d.at + earlyReachNs) / nsPerSecond);
        byMoment[moment].push_back(d);
    }
    const long long first = (start + earlyReachNs) / nsPerSecond + 1;
    const long long last = (end - nsPerSecond) / nsPerSecond;
    row.windows += 1;
    row.draws += static_cast<int>(draws.size());
    for (long long moment = first; moment <= last; ++moment) {
        if (!changesAt(w, moment)) {
            continue;
        }
        ++row.moments;
        const std::vector<Draw>& mine = byMoment[moment];
        const auto firstNew =
            std::find_if(mine.begin(), mine.end(), [](const Draw& d) { return d.changed; });
        if (firstNew == mine.end()) {
            ++row.missed;
            row.twice += static_cast<int>(mine.size());
            continue;
        }
        ++row.changed;
        row.twice += static_cast<int>(mine.size()) - 1;
        const std::int64_t lag = firstNew->at - moment * nsPerSecond;
        if (lag < 0) {
            ++row.early;
        }
        row.lagsMs.push_back(static_cast<double>(lag) / 1e6);
    }
}

bool parse(const char* arg, Watched& w) {
    const char* equals = std::strchr(arg, '=');
    if (!equals || equals == arg) {
        return false;
    }
    w.row.assign(arg, equals);
    char* rest = nullptr;
    w.window = std::strtoul(equals + 1, &rest, 0);
    if (w.window == 0 || *rest != ':') {
        return false;
    }
    const std::string paceAndOffset = rest + 1;
    const std::string pace = paceAndOffset.substr(0, paceAndOffset.find(':'));
    if (pace == "second") {
        w.pace = Pace::Second;
    } else if (pace == "minute") {
        w.pace = Pace::Minute;
    } else if (pace == "beat") {
        w.pace = Pace::Beat;
    } else {
        return false;
    }
    if (paceAndOffset.size() > pace.size()) {
        w.offset = std::atoll(paceAndOffset.c_str() + pace.size() + 1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_lag SECONDS ROW=WINDOW:PACE[:OFFSET] ...\n");
        return 2;
    }
    const long seconds = std::atol(argv[1]);
    std::vector<Watched> watched(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        if (!parse(argv[i], watched[static_cast<std::size_t>(i - 2)])) {
            std::fprintf(stderr, "bench_lag: cannot read %s\n", argv[i]);
            return 2;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_lag: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_lag: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    std::map<Damage, Watched*> byDamage;
    for (Watched& w : watched) {
        w.damage = XDamageCreate(display, w.window, XDamageReportNonEmpty);
        byDamage[w.damage] = &w;
        w.picture = pictureOf(display, w.window);
    }
    XSync(display, False);

    const std::int64_t start = realtimeNs();
    const std::int64_t end = start + seconds * nsPerSecond;
    // The watcher's own lateness: a wall-clock timer for each whole second, woken the way the
    // clocks' timers are, tells how much of a lag is the watcher's wake-up on this machine.
    const int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    std::int64_t second = (start / nsPerSecond + 1) * nsPerSecond;
    const auto arm = [&] {
        const itimerspec at{{0, 0}, {static_cast<time_t>(second / nsPerSecond), 0}};
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &at, nullptr);
    };
    arm();
    std::vector<double> ownLagsMs;
    pollfd ready[2] = {{ConnectionNumber(display), POLLIN, 0}, {timer, POLLIN, 0}};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const std::int64_t at = realtimeNs();
            if (event.type != damageEvent + XDamageNotify) {
                continue;
            }
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto found = byDamage.find(notify.damage);
            if (found == byDamage.end()) {
                continue;
            }
            XDamageSubtract(display, notify.damage, None, None);
            Watched& w = *found->second;
            w.events.push_back({at, pictureOf(display, w.window)});
        }
        const std::int64_t now = realtimeNs();
        if (now >= end) {
            break;
        }
        poll(ready, 2, static_cast<int>((end - now) / 1'000'000 + 1));
        if (ready[1].revents & POLLIN) {
            const std::int64_t woke = realtimeNs();
            std::uint64_t expirations = 0;
            if (read(timer, &expirations, sizeof expirations) > 0) {
                ownLagsMs.push_back(static_cast<double>(woke - second) / 1e6);
            }
            second = (woke / nsPerSecond + 1) * nsPerSecond;
            arm();
        }
    }
    close(timer);

    std::map<std::string, Row> rows;
    std::vector<std::string> order;
    for (const Watched& w : watched) {
        if (!rows.count(w.row)) {
            order.push_back(w.row);
        }
        count(w, start, end, rows[w.row]);
    }
    for (const std::string& name : order) {
        const Row& r = rows[name];
        const bool any = !r.lagsMs.empty();
        std::printf("%s %d %d %d %d %.2f %.2f %.2f %d %d %d\n", name.c_str(), r.windows, r.draws,
                    r.moments, r.changed, any ? percentile(r.lagsMs, 0.5) : 0.0,
                    any ? percentile(r.lagsMs, 0.99) : 0.0,
                    any ? *std::max_element(r.lagsMs.begin(), r.lagsMs.end()) : 0.0, r.missed,
                    r.twice, r.early);
    }
    if (!ownLagsMs.empty()) {
        std::printf("watcher %zu %.2f %.2f %.2f\n", ownLagsMs.size(), percentile(ownLagsMs, 0.5),
                    percentile(ownLagsMs, 0.99),
                    *std::max_element(ownLagsMs.begin(), ownLagsMs.end()));
    }
    XCloseDisplay(display);
    return 0;
}
