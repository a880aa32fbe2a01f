/*
 * Maps the program's font names to fonts common on Linux desktops, and carries out quitting.
 * Picture loading is passed straight to the loader given at construction.
 */
#include "platform/qt/widgets/QtPlatform.h"

#include <QCoreApplication>
#include <QFont>

namespace horvane {

QtPlatform::QtPlatform(PictureLoader& pictures, TcpClient& socket)
    : m_pictures(pictures), m_socket(socket) {
    // The program's fonts carry Windows names; pick the nearest that a Linux
    // desktop has when they are missing.
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("Copperplate Gothic Light"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Small Fonts"), sans);
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::quit() {
    // Ending is set first, so code resuming under a dialog closed below opens no new dialog or
    // box. Then the windows learn the program is ending, modal windows close, and the timer stops
    // before the event loop is told to quit.
    m_modal.end();
    m_windows.programEnding();
    ModalWindows::closeAll();
    m_clockTimer.stop();
    QCoreApplication::quit();
}

std::unique_ptr<PictureLoad> QtPlatform::loadPicture(const std::string& path, Size largest,
                                                     PictureLoaded loaded) {
    return m_pictures.loadPicture(path, largest, std::move(loaded));
}

} // namespace horvane
