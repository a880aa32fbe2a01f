#include "platform/qt/x11/X11States.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <cmath>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace horvane {

namespace {

Display* displayOf() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// A request to the window manager about a mapped window, as the desktop's
// rules ask: a client message to the root window.
void sendToWindowManager(Display* display, ::Window window, const char* message, long a, long b,
                         long c, long d) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display, message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = d;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// How long a change of kind waits for the window manager to let the window go before mapping it
// again: a window manager handles the unmap in a few milliseconds; on a machine so busy that it
// takes longer, the window is mapped anyway rather than holding up the clock.
constexpr int withdrawWaitMs = 500;
constexpr int withdrawPollMs = 5;

// Whether the window manager has let the window go: it removes the window's WM_STATE, or sets it
// to withdrawn, once it has handled the unmap. A window no window manager manages has none.
bool withdrawn(Display* display, ::Window window) {
    const Atom wmState = atom(display, "WM_STATE");
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &items,
                           &after, &data) != Success) {
        return true;
    }
    const bool gone = type == None || items == 0 || format != 32 ||
                      reinterpret_cast<const long*>(data)[0] == WithdrawnState;
    if (data != nullptr) {
        XFree(data);
    }
    return gone;
}

// Waits, a little at most, until the window manager has let the window go. Mapping it again
// before that makes some window managers (icewm among them) take the old unmap for the new
// window and leave it unmapped: the clock would vanish.
void waitUntilWithdrawn(Display* display, ::Window window) {
    QElapsedTimer waited;
    waited.start();
    XSync(display, False);
    while (!withdrawn(display, window) && waited.elapsed() < withdrawWaitMs) {
        QThread::msleep(withdrawPollMs);
        XSync(display, False);
    }
}

constexpr long stateAdd = 1;
constexpr long fromApplication = 1;
constexpr long allDesktops = 0xFFFFFFFF;

} // namespace

// Keeps a mapped window out of taskbars, pagers and the task switcher, and on
// every workspace. Qt writes the window's states itself when it maps the
// window, so the requests go to the window manager afterwards, as the
// desktop's rules ask for a mapped window.
void skipTaskbar(QWindow* window) {
    Display* display = displayOf();
    if (!display) {
        return;
    }
    const auto id = static_cast<::Window>(window->winId());
    sendToWindowManager(display, id, "_NET_WM_STATE", stateAdd,
                        static_cast<long>(atom(display, "_NET_WM_STATE_SKIP_TASKBAR")),
                        static_cast<long>(atom(display, "_NET_WM_STATE_SKIP_PAGER")),
                        fromApplication);
    sendToWindowManager(display, id, "_NET_WM_STATE", stateAdd,
                        static_cast<long>(atom(display, "_NET_WM_STATE_STICKY")), 0,
                        fromApplication);
    sendToWindowManager(display, id, "_NET_WM_DESKTOP", allDesktops, fromApplication, 0, 0);
    XFlush(display);
}

void prepareDesktopWindow(QWindow* window, bool desktopWidget) {
    if (Display* display = displayOf()) {
        // Read by window managers when the window is mapped: on every workspace.
        const long desktop = allDesktops;
        XChangeProperty(display, static_cast<::Window>(window->winId()),
                        atom(display, "_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&desktop), 1);
        XFlush(display);
    }
    // Qt writes the window type itself from its flags and from this property,
    // whenever the flags change; so the property is set and the flags touched.
    // It is kept on the window on every window system, and X11 reads it at the next mapping.
    // A dock stays on the desktop through "show desktop" and a click on the
    // desktop window; the window managers keep it below ordinary windows when
    // it is also asked to stay below.
    constexpr int qtDockType = 0x4;
    window->setProperty("_q_xcb_wm_window_type", desktopWidget ? QVariant(qtDockType) : QVariant());
    const Qt::WindowFlags flags = window->flags();
    window->setFlags(flags | Qt::MaximizeUsingFullscreenGeometryHint);
    window->setFlags(flags);
}

void remapWindow(QWindow* window, bool desktopWidget) {
    Display* display = displayOf();
    if (!display) {
        prepareDesktopWindow(window, desktopWidget); // nothing to map again, only the kind
        return;
    }
    // Withdrawn and mapped again on the X connection alone: Qt keeps its native
    // window, its place and its painting, and the window manager manages the
    // window afresh with its new kind.
    const auto id = static_cast<::Window>(window->winId());
    XUnmapWindow(display, id);
    XEvent event{};
    event.xunmap.type = UnmapNotify;
    event.xunmap.event = DefaultRootWindow(display);
    event.xunmap.window = id;
    event.xunmap.from_configure = False;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    waitUntilWithdrawn(display, id);
    prepareDesktopWindow(window, desktopWidget);
    XMapWindow(display, id);
    XFlush(display);
}

void keepPlace(QWindow* window, int left, int top) {
    Display* display = displayOf();
    if (!display) {
        return;
    }
    // X11 places windows in device pixels; Qt scales the whole desktop by one
    // factor, so a place scales the same way.
    const qreal ratio = window->devicePixelRatio();
    const auto x = static_cast<int>(std::lround(left * ratio));
    const auto y = static_cast<int>(std::lround(top * ratio));
    XMoveWindow(display, static_cast<::Window>(window->winId()), x, y);
    XFlush(display);
}

void setFixedDialogHints(QWindow* window, CloseBox closeBox) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) {
        return;
    }
    // The layout of _MOTIF_WM_HINTS and its bits, as the Motif window manager defined them.
    enum : long {
        hintsFunctions = 1,
        hintsDecorations = 2,
        functionMove = 4,
        functionClose = 32,
        decorationBorder = 2,
        decorationTitle = 8,
    };
    long hints[5] = {hintsFunctions | hintsDecorations,
                     functionMove | (closeBox == CloseBox::Offered ? long{functionClose} : 0L),
                     decorationBorder | decorationTitle, 0, 0};
    Display* display = x11->display();
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, static_cast<::Window>(window->winId()), property, property, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
}

} // namespace horvane
