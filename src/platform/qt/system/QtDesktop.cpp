/*
 * Gives the folder the program was started in, or "/" when it cannot be read, and starts the first
 * date and time settings tool found on the PATH, trying the list in order.
 */
#include "platform/qt/system/QtDesktop.h"

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace horvane {

std::string QtDesktop::currentDirectory() const {
    // The error_code overload reports a failure, such as a removed working folder, instead of
    // throwing.
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    return error ? std::string("/") : dir.string();
}

ToolStart QtDesktop::startDateTimeTool() {
    // The desktops' own date and time settings, most specific first. Each is
    // started detached with fixed arguments; nothing passes through a shell.
    static const struct {
        const char* program;
        QStringList arguments;
    } tools[] = {
        {"gnome-control-center", {QStringLiteral("datetime")}},
        {"systemsettings", {QStringLiteral("kcm_clock")}},
        {"kcmshell6", {QStringLiteral("kcm_clock")}},
        {"kcmshell5", {QStringLiteral("clock")}},
        {"cinnamon-settings", {QStringLiteral("calendar")}},
        {"mate-time-admin", {}},
        {"time-admin", {}},
        {"lxqt-config-datetime", {}},
        {"xfce4-datetime-settings", {}},
    };
    // Stays NotInstalled only when no tool is found; a tool that is found but fails to start makes
    // it Failed, and the loop still tries the later tools, so any later start returns Started.
    ToolStart result = ToolStart::NotInstalled;
    for (const auto& tool : tools) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
        if (path.isEmpty()) {
            continue;
        }
        if (QProcess::startDetached(path, tool.arguments)) {
            return ToolStart::Started;
        }
        result = ToolStart::Failed;
    }
    return result;
}

} // namespace horvane
