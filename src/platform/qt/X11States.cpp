#include "platform/qt/X11States.h"

#include <QGuiApplication>
#include <QWindow>

#include <X11/Xlib.h>

namespace horvane {

// Keeps a mapped window out of taskbars, pagers and the task switcher. Qt
// writes the window's states itself when it maps the window, so the request
// goes to the window manager afterwards, as the desktop's rules ask for a
// mapped window.
void skipTaskbar(QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) {
        return;
    }
    Display* display = x11->display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<::Window>(window->winId());
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False));
    event.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False));
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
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
