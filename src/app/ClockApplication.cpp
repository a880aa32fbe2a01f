#include "app/ClockApplication.h"

#include "platform/qt/DisplayProbe.h"

namespace horvane {

ClockApplication::DisplayOptions::DisplayOptions() {
    // Qt sends each repaint through X shared memory and then waits for the
    // server's completion event, which wakes the program twice a second more for
    // a window this small. Plain requests cost nothing noticeable here.
    qputenv("QT_XCB_NO_MITSHM", "1");
    // A Wayland client can neither place its own window nor keep it above or
    // below the others; on XWayland the clock keeps its place and stacking. A
    // platform the user chose stays, and without an X display Qt's own choice.
    if (DisplayProbe::choosesXWayland(DisplayEnvironment::current())) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        choseX11 = true;
    }
}

ClockApplication::ClockApplication(int& argc, char** argv) : m_app(argc, argv) {
    // Only for the connection just made: programs the clock starts don't inherit it.
    qunsetenv("QT_XCB_NO_MITSHM");
    if (m_options.choseX11) {
        qunsetenv("QT_QPA_PLATFORM");
    }
    QApplication::setApplicationName(QStringLiteral("Horvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&m_endSignals, &EndSignals::endRequested, [this] { end(); });
    // The session manager's end of session reaches the program as Qt's quit; that, and any
    // other way Qt is told to quit, saves as Exit does. (Committing data is not the end: the
    // user may still cancel the logout.)
    QObject::connect(&m_app, &QCoreApplication::aboutToQuit, [this] { end(); });
    m_program.load();
}

int ClockApplication::exec() {
    // A request to end that came while a message box waited during start-up has unloaded
    // everything already; the loop must not start again after it.
    if (m_platform.ending()) {
        return 0;
    }
    return QApplication::exec();
}

void ClockApplication::end() {
    m_platform.closeModalWindows();
    m_program.unloadAll();
}

} // namespace horvane
