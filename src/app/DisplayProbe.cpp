/*
 * Checks, before Qt starts, whether the display Qt would connect to can be opened.
 * DisplayEnvironment::current reads the deciding variables once, and problem walks the platforms
 * that candidates lists in Qt's order, trying X with XOpenDisplay and Wayland by connecting to the
 * compositor's socket, and stops at the first that answers. When none answers, the message names X
 * if X was among those tried, else Wayland.
 */
#include "app/DisplayProbe.h"

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace horvane {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's platform names, in the order it tries them: "xcb", "wayland;xcb", "xcb:option=value".
std::vector<std::string> platformNames(const std::string& platform) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The test is <= so that a ';' at the end still yields a last, empty name; "wayland;xcb" gives
    // "wayland" then "xcb".
    while (start <= platform.size()) {
        std::size_t end = platform.find(';', start);
        if (end == std::string::npos) {
            end = platform.size();
        }
        const std::string entry = platform.substr(start, end - start);
        // Only the part before ':' names the platform: "xcb:option=value" gives "xcb".
        names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

bool waylandSession(const DisplayEnvironment& environment) {
    return !environment.waylandDisplay.empty() || !environment.waylandSocket.empty() ||
           environment.sessionType == "wayland";
}

// The platforms Qt will try, in order.
std::vector<std::string> candidates(const DisplayEnvironment& environment) {
    // An empty QT_QPA_PLATFORM is treated as unset and falls through to the choices below.
    if (environment.platform && !environment.platform->empty()) {
        return platformNames(*environment.platform);
    }
    // Under the XWayland rule only X is tried, so a Wayland compositor that answers does not
    // count.
    if (DisplayProbe::choosesXWayland(environment)) {
        return {"xcb"};
    }
    // Qt's own choice: Wayland first in a Wayland session, then X.
    if (waylandSession(environment)) {
        return {"wayland", "xcb"};
    }
    return {"xcb"};
}

bool xDisplayOpens(const std::string& display) {
    if (display.empty()) {
        return false;
    }
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) {
        return false;
    }
    XCloseDisplay(connection);
    return true;
}

// Where the Wayland compositor listens, as its client library finds it; empty when unknown.
std::string waylandSocketPath(const DisplayEnvironment& environment) {
    const std::string name =
        environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    // An absolute WAYLAND_DISPLAY is the socket path itself; otherwise it lies in XDG_RUNTIME_DIR,
    // so "wayland-1" under "/run/user/1000" gives "/run/user/1000/wayland-1".
    if (name.front() == '/') {
        return name;
    }
    return environment.runtimeDir.empty() ? "" : environment.runtimeDir + "/" + name;
}

bool waylandDisplayAnswers(const DisplayEnvironment& environment) {
    // A connection handed down by the parent cannot be tried without being used up.
    if (!environment.waylandSocket.empty()) {
        return true;
    }
    const std::string path = waylandSocketPath(environment);
    sockaddr_un address{};
    // The path must fit sun_path with its terminating NUL, hence >=; an unknown path counts as no
    // answer.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // A successful connect means a compositor listens there; the socket is closed at once and
    // nothing is sent.
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

std::string xProblem(const std::string& display) {
    return display.empty() ? "cannot open the display (DISPLAY is not set)"
                           : "cannot open the display \"" + display + "\"";
}

std::string waylandProblem(const DisplayEnvironment& environment) {
    const std::string path = waylandSocketPath(environment);
    return path.empty() ? "cannot open the Wayland display (XDG_RUNTIME_DIR is not set)"
                        : "cannot open the Wayland display \"" + path + "\"";
}

} // namespace

DisplayEnvironment DisplayEnvironment::current() {
    DisplayEnvironment environment;
    if (const char* platform = std::getenv("QT_QPA_PLATFORM")) {
        environment.platform = platform;
    }
    environment.display = variable("DISPLAY");
    environment.waylandDisplay = variable("WAYLAND_DISPLAY");
    environment.waylandSocket = variable("WAYLAND_SOCKET");
    environment.sessionType = variable("XDG_SESSION_TYPE");
    environment.runtimeDir = variable("XDG_RUNTIME_DIR");
    return environment;
}

bool DisplayProbe::choosesXWayland(const DisplayEnvironment& environment) {
    return !environment.platform && !environment.waylandDisplay.empty() &&
           !environment.display.empty();
}

std::string DisplayProbe::problem(const DisplayEnvironment& environment) {
    bool triesX = false;
    for (const std::string& name : candidates(environment)) {
        if (name == "xcb") {
            triesX = true;
            if (xDisplayOpens(environment.display)) {
                return {};
            }
        } else if (name.rfind("wayland", 0) == 0) {
            if (waylandDisplayAnswers(environment)) {
                return {};
            }
        } else {
            // A platform this probe does not know (offscreen, vnc, ...) reports its own failure.
            return {};
        }
    }
    // An X display that failed is reported even when Wayland was tried first, as in the
    // Wayland-then-X default.
    return triesX ? xProblem(environment.display) : waylandProblem(environment);
}

} // namespace horvane
