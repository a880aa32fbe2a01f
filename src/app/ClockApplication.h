#pragma once

#include "platform/qt/EndSignals.h"
#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTcpClient.h"
#include "program/Application.h"

#include <QApplication>

namespace horvane {

// The running program: the Qt application connected to the display, the
// platform and the loaded clocks. main() makes one and runs it; the
// benchmarks make one too, so that they measure the program as it ships.
class ClockApplication {
public:
    ClockApplication(int& argc, char** argv);

    QApplication& app() { return m_app; }
    // Runs the program until it ends; at once when it ended during start-up.
    int exec();

private:
    // Every way the program is asked to end runs the unload of Exit.
    void end();

    // Sets up the environment Qt reads while it connects, before m_app exists.
    struct DisplayOptions {
        DisplayOptions();
        bool choseX11 = false; // XWayland chosen for a Wayland session
    };

    DisplayOptions m_options;
    QApplication m_app;
    QtPictureLoader m_pictures;
    QtTcpClient m_socket;
    QtPlatform m_platform{m_pictures, m_socket};
    Application m_program{m_platform};
    EndSignals m_endSignals;
};

} // namespace horvane
