// The display tried before the Qt application exists: which one the program will connect to,
// and what it says when that one does not answer.

#include "app/DisplayProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace horvane {
namespace {

// A display number no X server of this machine uses.
const std::string noX = ":977";

// A Wayland compositor's socket that accepts connections (and never answers them).
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_listening =
            m_fd >= 0 &&
            bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(m_fd, 4) == 0;
    }
    ~ListeningSocket() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

TEST(DisplayProbeTest, NamesTheDisplayThatDoesNotOpen) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string runtimeDir = runtime.path().toStdString();
    ListeningSocket compositor(runtimeDir + "/wayland-horvane");
    ASSERT_TRUE(compositor.listening());

    const struct {
        const char* name;
        DisplayEnvironment environment;
        std::string problem;
    } cases[] = {
        {"nothing set", {}, "cannot open the display (DISPLAY is not set)"},
        {"an X display that is not there",
         {.display = noX},
         "cannot open the display \"" + noX + "\""},
        {"X chosen, with its options",
         {.platform = "xcb:nograb", .display = noX},
         "cannot open the display \"" + noX + "\""},
        {"an empty platform is Qt's own choice",
         {.platform = ""},
         "cannot open the display "
         "(DISPLAY is not set)"},
        // In a Wayland session with an X display the clock runs on XWayland: only X counts.
        {"Wayland session with a dead X display",
         {.display = noX, .waylandDisplay = "wayland-horvane", .runtimeDir = runtimeDir},
         "cannot open the display \"" + noX + "\""},
        // Without an X display Qt connects to Wayland itself, and falls back to X after.
        {"Wayland alone", {.waylandDisplay = "wayland-horvane", .runtimeDir = runtimeDir}, ""},
        {"Wayland by its full path", {.waylandDisplay = runtimeDir + "/wayland-horvane"}, ""},
        {"Wayland that does not answer",
         {.waylandDisplay = "wayland-gone", .runtimeDir = runtimeDir},
         "cannot open the display (DISPLAY is not set)"},
        {"a Wayland session without its variables",
         {.sessionType = "wayland"},
         "cannot open the display (DISPLAY is not set)"},
        {"a connection handed down", {.waylandSocket = "3"}, ""},
        {"Wayland chosen, answering",
         {.platform = "wayland", .waylandDisplay = "wayland-horvane", .runtimeDir = runtimeDir},
         ""},
        {"Wayland chosen, not answering",
         {.platform = "wayland", .waylandDisplay = "wayland-gone", .runtimeDir = runtimeDir},
         "cannot open the Wayland display \"" + runtimeDir + "/wayland-gone\""},
        {"Wayland chosen, no runtime folder",
         {.platform = "wayland"},
         "cannot open the Wayland display (XDG_RUNTIME_DIR is not set)"},
        {"Wayland then X, neither there",
         {.platform = "wayland;xcb", .display = noX, .runtimeDir = runtimeDir},
         "cannot open the display \"" + noX + "\""},
        // Platforms that need no display, or that the probe does not know, report themselves.
        {"offscreen", {.platform = "offscreen"}, ""},
        {"offscreen after X", {.platform = "xcb;offscreen", .display = noX}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayProbe::problem(c.environment), c.problem);
    }
}

TEST(DisplayProbeTest, XWaylandOnlyInAWaylandSessionWithAnXDisplayAndNoChosenPlatform) {
    const struct {
        DisplayEnvironment environment;
        bool xWayland;
    } cases[] = {
        {{.display = ":1", .waylandDisplay = "wayland-0"}, true},
        {{.display = ":1"}, false},
        {{.waylandDisplay = "wayland-0"}, false},
        {{.platform = "wayland", .display = ":1", .waylandDisplay = "wayland-0"}, false},
        {{.platform = "", .display = ":1", .waylandDisplay = "wayland-0"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayProbe::choosesXWayland(c.environment), c.xWayland)
            << c.environment.display << " " << c.environment.waylandDisplay;
    }
}

} // namespace
} // namespace horvane
