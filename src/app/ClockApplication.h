#pragma once

#include "app/EndSignals.h"
#include "app/FirstPaint.h"
#include "platform/qt/dbus/DBusCommandTransport.h"
#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/system/FolderFilesWatcher.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "program/Application.h"
#include "program/FolderService.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// The running program: the Qt application connected to the display, the
// platform and the loaded clocks, serving the current folder. main() makes one and runs it; the
// benchmarks make one too, so that they measure the program as it ships.
class ClockApplication {
public:
    // Serves the current folder under the lock a start took for it (FolderHandOver); commands are
    // the ones the command line gave, carried out here once the clocks run.
    ClockApplication(int& argc, char** argv, const std::vector<ProgramCommand>& commands,
                     std::unique_ptr<ServedFolder> folderLock);

    QApplication& app() { return m_app; }
    // Runs the program until it ends; at once when it ended during start-up or --quit found
    // nothing to end.
    int exec();

private:
    // Every way the program is asked to end runs the unload of Exit.
    void end();
    // What start-up leaves until the first clock is on the screen.
    void afterFirstDrawing();
    // Serves the folder at its path again when it was replaced there.
    void followFolder();
    // Commands that reached this program: carried out at once once the clocks run, and kept
    // until then.
    void carryOut(const std::vector<ProgramCommand>& commands);

    // Sets up the environment Qt reads while it connects, before m_app exists.
    struct DisplayOptions {
        DisplayOptions();
        bool choseX11 = false;      // XWayland chosen for a Wayland session
        bool namedResource = false; // the windows' instance name set for Qt to read
    };

    DisplayOptions m_options;
    QApplication m_app;
    QtPictureLoader m_pictures;
    QtTcpClient m_socket;
    QtPlatform m_platform{m_pictures, m_socket};
    Application m_program{m_platform};
    FolderFilesWatcher m_fileWatcher;
    EndSignals m_endSignals;
    DBusCommandTransport m_transport;
    std::optional<FolderService> m_service;
    std::optional<FirstPaint> m_firstPaint;
    // The status to end with at once: --quit found nothing to end.
    std::optional<int> m_endedAtStart;
    bool m_loaded = false;
    // Another program took the folder put back at the path: said once.
    bool m_folderTaken = false;
    std::vector<ProgramCommand> m_waiting;
};

} // namespace horvane
