#include "app/ClockApplication.h"

#include "app/DisplayProbe.h"
#include "app/SettingsHome.h"
#include "files/FileNameText.h"
#include "platform/qt/widgets/ProgramIcon.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // The instance half of every window's class is the program's name, whatever name its file
    // was started under; a name the user gave stays.
    if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) {
        qputenv("RESOURCE_NAME", "horvane");
        namedResource = true;
    }
}

ClockApplication::ClockApplication(int& argc, char** argv,
                                   const std::vector<ProgramCommand>& commands,
                                   std::unique_ptr<ServedFolder> folderLock)
    : m_app(argc, argv), m_transport(SettingsHome::accountFolder()) {
    // Only for the connection just made: programs the clock starts don't inherit it.
    qunsetenv("QT_XCB_NO_MITSHM");
    if (m_options.choseX11) {
        qunsetenv("QT_QPA_PLATFORM");
    }
    // The class of every window (WM_CLASS "horvane", "Horvane"), its icon and the desktop entry
    // it belongs to: what window lists, task switchers and docks show and group it by.
    QApplication::setApplicationName(QStringLiteral("Horvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.horvane.horvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The folder as the file system names it: Qt's current path is text, which loses a name's
    // bytes that are not UTF-8.
    std::error_code noFolder;
    m_service.emplace(m_transport, std::filesystem::current_path(noFolder).string(),
                      [this](const std::vector<ProgramCommand>& handed) { carryOut(handed); });
    // The bus is asked once the first clock is drawn.
    m_service->serve(std::move(folderLock), FolderService::Offer::Later);
    // Asked to end with nothing running: there is nothing to end, and nothing is started.
    if (std::find(commands.begin(), commands.end(), ProgramCommand::Quit) != commands.end()) {
        m_endedAtStart = 0;
        return;
    }
    m_firstPaint.emplace([this] { afterFirstDrawing(); });
    QObject::connect(&m_endSignals, &EndSignals::endRequested, [this] { end(); });
    // The session manager's end of session reaches the program as Qt's quit; that, and any
    // other way Qt is told to quit, saves as Exit does. (Committing data is not the end: the
    // user may still cancel the logout.)
    QObject::connect(&m_app, &QCoreApplication::aboutToQuit, [this] { end(); });
    m_program.load();
    // A folder deleted and restored, or moved away and back, is served again once it is back,
    // before its files are read again.
    QObject::connect(&m_fileWatcher, &FolderFilesWatcher::reporting, [this] { followFolder(); });
    // Files edited by hand or by another program are taken up as they change.
    m_program.watchFiles(m_fileWatcher);
    // Qt has read it for the first window and keeps it; the programs the clock starts name
    // their own windows.
    if (m_options.namedResource) {
        qunsetenv("RESOURCE_NAME");
    }
    m_loaded = true;
    m_waiting.insert(m_waiting.end(), commands.begin(), commands.end());
    // From the event loop, as commands handed over are: a dialog they open runs its own loop.
    QTimer::singleShot(0, &m_app, [this] { carryOut({}); });
}

void ClockApplication::afterFirstDrawing() {
    // The icon reaches windows already shown as well. Reading it scans Qt's image format plugins
    // (without loading one), which the first clock need not wait for.
    QApplication::setWindowIcon(ProgramIcon::icon());
    // Starts that came meanwhile have waited for this (FolderStart::defaultPatience).
    m_program.setReachedFromOutside(m_service->offer());
#ifdef __GLIBC__
    // What start-up read and worked out and has let go of (the files, the fonts' lookups) is
    // handed back to the system: the clock may run for weeks and never needs it again.
    malloc_trim(0);
#endif
}

void ClockApplication::carryOut(const std::vector<ProgramCommand>& commands) {
    m_waiting.insert(m_waiting.end(), commands.begin(), commands.end());
    if (!m_loaded) {
        return;
    }
    std::vector<ProgramCommand> now;
    now.swap(m_waiting);
    for (const ProgramCommand command : now) {
        if (m_platform.ending() || m_program.clocks().empty()) {
            return;
        }
        Clock& first = *m_program.clocks().front();
        switch (command) {
        case ProgramCommand::NewClock:
            m_program.newClock(first.window);
            break;
        case ProgramCommand::Settings:
            m_program.openSettings();
            break;
        case ProgramCommand::Reload:
            m_program.reload();
            break;
        case ProgramCommand::Quit:
            end();
            return;
        }
    }
}

int ClockApplication::exec() {
    // A request to end that came while a message box waited during start-up has unloaded
    // everything already; the loop must not start again after it.
    if (m_endedAtStart) {
        return *m_endedAtStart;
    }
    if (m_platform.ending()) {
        return 0;
    }
    return QApplication::exec();
}

void ClockApplication::followFolder() {
    if (m_service->followFolder() || m_folderTaken) {
        return;
    }
    m_folderTaken = true;
    m_platform.messageBox("Another Horvane program serves the folder " +
                              readableName(m_service->folder()) +
                              " since it was put back.\nThese clocks keep running, but commands "
                              "given in that folder reach the other program.",
                          MessageIcon::Warning, "Horvane");
}

void ClockApplication::end() {
    // A start that comes from now on waits to serve the folder itself.
    if (m_service) {
        m_service->ending();
    }
    m_platform.closeModalWindows();
    m_program.unloadAll();
}

} // namespace horvane
