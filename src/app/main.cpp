// Wiring only: the Qt application, the platform and the clock window.

#include "clock/frmHorvane.h"
#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTcpClient.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
