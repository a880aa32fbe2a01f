#include "platform/qt/x11/X11Looks.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace horvane {

namespace {

Display* displayOf() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

void setOpacityHint(QWindow* window, double opacity) {
    Display* display = displayOf();
    if (!display || !window) {
        return;
    }
    const auto id = static_cast<::Window>(window->winId());
    const Atom property = XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False);
    if (opacity >= 1) {
        XDeleteProperty(display, id, property);
    } else {
        // A fraction of the largest 32-bit number; the property holds a long of 32 bits.
        constexpr double opaque = 0xFFFFFFFFu;
        const long value = static_cast<long>(std::lround(std::clamp(opacity, 0.0, 1.0) * opaque));
        XChangeProperty(display, id, property, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    }
    XFlush(display);
}

} // namespace horvane
