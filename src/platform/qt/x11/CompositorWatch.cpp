#include "platform/qt/x11/CompositorWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <cstdint>
#include <cstring>
#include <string>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

namespace horvane {

CompositorWatch& CompositorWatch::instance() {
    static QPointer<CompositorWatch> watch;
    if (!watch) {
        watch = new CompositorWatch(QCoreApplication::instance());
    }
    return *watch;
}

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) {
        return;
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    m_selection = XInternAtom(display, name.c_str(), False);
    const auto owned = [display, this] { return XGetSelectionOwner(display, m_selection) != None; };
    m_running = owned();
    int events = 0;
    int errors = 0;
    if (!XFixesQueryExtension(display, &events, &errors)) {
        return;
    }
    int major = 0;
    int minor = 0;
    XFixesQueryVersion(display, &major, &minor);
    m_selectionNotify = events + XFixesSelectionNotify;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A compositor that ends without giving up the selection (killed) is told by the two others.
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), m_selection,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(display);
    // A compositor that came or went between the first look and the watch is not missed.
    setRunning(owned());
}

void CompositorWatch::setRunning(bool running) {
    if (running == m_running) {
        return;
    }
    m_running = running;
    emit changed(running);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_selectionNotify < 0 || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != m_selectionNotify) {
        return false;
    }
    // The event as the protocol lays it out: the selection's new owner (none when it went) at
    // byte 8, the selection at byte 12. Qt watches other selections the same way (the
    // clipboard's), so the event goes on to Qt too.
    std::uint32_t owner = 0;
    std::uint32_t selection = 0;
    const auto* bytes = reinterpret_cast<const char*>(event);
    std::memcpy(&owner, bytes + 8, sizeof owner);
    std::memcpy(&selection, bytes + 12, sizeof selection);
    if (selection == m_selection) {
        setRunning(owner != None);
    }
    return false;
}

} // namespace horvane
