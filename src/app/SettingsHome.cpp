#include "app/SettingsHome.h"

#include <QDir>
#include <QFileInfo>

namespace horvane {

QString SettingsHome::accountFolder(const QString& xdgConfigHome, const QString& home) {
    const QString base = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)
                             ? xdgConfigHome
                             : home + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/horvane"));
}

QString SettingsHome::accountFolder() {
    return accountFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

bool SettingsHome::enter(const QString& folder, QString& error) {
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder '%1'.").arg(folder);
        return false;
    }
    if (!QFileInfo(folder).isDir() || !QDir::setCurrent(folder)) {
        error = QStringLiteral("cannot enter the folder '%1'.").arg(folder);
        return false;
    }
    return true;
}

} // namespace horvane
