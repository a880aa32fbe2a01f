#pragma once

#include <optional>
#include <string>

namespace horvane {

// The environment variables that decide which display the Qt application connects to.
struct DisplayEnvironment {
    std::optional<std::string> platform{}; // QT_QPA_PLATFORM; unset is not the same as empty
    std::string display{};                 // DISPLAY
    std::string waylandDisplay{};          // WAYLAND_DISPLAY
    std::string waylandSocket{};           // WAYLAND_SOCKET
    std::string sessionType{};             // XDG_SESSION_TYPE
    std::string runtimeDir{};              // XDG_RUNTIME_DIR

    static DisplayEnvironment current();
};

// Tries the display before the Qt application exists. Qt ends the program with an abort and a
// core dump when its platform cannot connect; asking here first lets the program say what is
// wrong and exit. It also holds the program's rule for running on XWayland in a Wayland session.
// It checks only the X11 and Wayland displays: a platform the user chose other than X11 reports
// its own failures. It keeps no connection open and changes no environment.
class DisplayProbe {
public:
    // In a Wayland session with an X display, and no platform chosen by the user, the clock
    // runs on XWayland, where it can place and stack its window.
    static bool choosesXWayland(const DisplayEnvironment& environment);

    // Why the display cannot be opened, such as `cannot open the display ":99"`; empty when it
    // can.
    static std::string problem(const DisplayEnvironment& environment);
};

} // namespace horvane
