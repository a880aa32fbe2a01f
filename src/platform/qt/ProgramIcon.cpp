#include "platform/qt/ProgramIcon.h"

#include <QDirIterator>
#include <QImageReader>
#include <QString>

namespace horvane {

QIcon ProgramIcon::icon() {
    const QIcon installed = QIcon::fromTheme(QString::fromLatin1(name));
    return installed.isNull() ? builtIn() : installed;
}

QIcon ProgramIcon::builtIn() {
    // The same pictures as the installed ones, one file per size; the small sizes are drawn
    // apart, not scaled. Only their headers are read here, each picture when it is first drawn.
    QIcon icon;
    QDirIterator files(QStringLiteral(":/horvane/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        icon.addFile(file, QImageReader(file).size());
    }
    return icon;
}

} // namespace horvane
