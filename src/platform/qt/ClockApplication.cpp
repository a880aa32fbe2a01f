#include "platform/qt/ClockApplication.h"

namespace horvane {

ClockApplication::DisplayOptions::DisplayOptions() {
    // Qt sends each repaint through X shared memory and then waits for the
    // server's completion event, which wakes the program twice a second more for
    // a window this small. Plain requests cost nothing noticeable here.
    qputenv("QT_XCB_NO_MITSHM", "1");
}

ClockApplication::ClockApplication(int& argc, char** argv) : m_app(argc, argv) {
    // Only for the connection just made: programs the clock starts don't inherit it.
    qunsetenv("QT_XCB_NO_MITSHM");
    QApplication::setApplicationName(QStringLiteral("Horvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    m_clock.load();
}

} // namespace horvane
