// Wiring only: the Qt application, the platform and the clock window.

#include "clock/frmHorvane.h"
#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTcpClient.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Qt sends each repaint through X shared memory and then waits for the
    // server's completion event, which wakes the program twice a second more for
    // a window this small. Plain requests cost nothing noticeable here. Set only
    // for the connection being made, so programs the clock starts don't inherit it.
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    qunsetenv("QT_XCB_NO_MITSHM");
    app.setApplicationName(QStringLiteral("Horvane"));
    app.setQuitOnLastWindowClosed(false);

    horvane::QtPictureLoader pictures;
    horvane::QtTcpClient socket;
    horvane::QtPlatform platform(pictures, socket);
    horvane::Program program(platform);
    horvane::frmHorvane clock(program);
    clock.load();
    return app.exec();
}
