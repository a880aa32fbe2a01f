/*
 * Turns the program's argument list into one CommandLineChoice: fail with a message, show help,
 * show the version, or run in a folder. Checks run in a fixed order: parse errors first, then
 * help, version, stray arguments, the clash between the two folder options, and last the folder
 * itself. Because help and version come first, "horvane --help extra" still shows help, and "-h
 * -v" shows help rather than the version.
 */
#include "platform/qt/CommandLine.h"

#include "platform/ProgramVersion.h"

#include <QCommandLineParser>

namespace horvane {

namespace {

// Wraps message as "horvane: message" plus a hint to try --help; the folder part of the choice
// stays empty.
CommandLineChoice fail(const QString& message) {
    return {
        CommandLineChoice::Action::Fail,
        {},
        QStringLiteral("horvane: %1\nTry 'horvane --help' for more information.\n").arg(message)};
}

// An unknown option as the user typed it: "--bogus" or "--bogus=1" is "--bogus", and a letter
// of "-x" or "-hx" is "-x". The parser gives the names without their dashes.
QString asTyped(const QString& name, const QStringList& arguments) {
    const QString longForm = QStringLiteral("--") + name;
    // mid(1) skips the program name; after "--" every argument is positional, so the scan stops
    // there.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) {
            break;
        }
        // Matches "--bogus" and "--bogus=1" alike, both reported as "--bogus".
        if (argument == longForm || argument.startsWith(longForm + QLatin1Char('='))) {
            return longForm;
        }
    }
    // No long spelling was found, so the name is taken as a letter, for example "x" from "-hx"
    // becomes "-x".
    return QLatin1Char('-') + name;
}

QString unknownOptions(const QStringList& names, const QStringList& arguments) {
    QStringList typed;
    for (const QString& name : names) {
        typed << QStringLiteral("'%1'").arg(asTyped(name, arguments));
    }
    // One name gives "Unknown option '--bogus'."; two give "Unknown options: '--a', '-x'.".
    return names.size() == 1 ? QStringLiteral("Unknown option %1.").arg(typed.constFirst())
                             : QStringLiteral("Unknown options: %1.").arg(typed.join(", "));
}

} // namespace

CommandLineChoice CommandLine::read(const QStringList& arguments, const QString& settingsHome) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A small, customisable desktop clock.\n"
                       "It keeps its bootstrap file horvane.ini and its settings file\n"
                       "settings.ini in the folder it runs in: the current folder, unless\n"
                       "an option names another."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("Run in <folder>, which is created when missing."),
                                 QStringLiteral("folder"));
    const QCommandLineOption configHome(
        QStringLiteral("config-home"),
        QStringLiteral("Run in the settings folder of your account, %1 "
                       "($XDG_CONFIG_HOME/horvane, by default ~/.config/horvane), as the menu "
                       "and login entries do.")
            .arg(settingsHome));
    parser.addOptions({help, version, dir, configHome});

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An empty unknown list means some other parse error, such as an option without its value,
        // so the parser's own text is used.
        return fail(unknown.isEmpty() ? parser.errorText() : unknownOptions(unknown, arguments));
    }
    if (parser.isSet(help)) {
        // The parser names the program after the running application, and there is none
        // yet: the usage line is ours.
        QString text = parser.helpText();
        // Only the first line, up to its newline, is replaced; the option list below it stays as
        // the parser wrote it.
        text.replace(0, text.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: horvane [options]"));
        return {CommandLineChoice::Action::ShowHelp, {}, text};
    }
    if (parser.isSet(version)) {
        return {CommandLineChoice::Action::ShowVersion,
                {},
                QStringLiteral("horvane %1\n").arg(QLatin1StringView(programVersion()))};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    }
    // The two folder options are refused together rather than one silently overriding the other.
    if (parser.isSet(dir) && parser.isSet(configHome)) {
        return fail(QStringLiteral("--dir and --config-home each name a folder; give one."));
    }
    // Given twice, the last --dir wins, as with most programs.
    if (parser.isSet(dir)) {
        const QString folder = parser.values(dir).constLast();
        // "--dir=" parses as set but with an empty value, which would name no folder.
        if (folder.isEmpty()) {
            return fail(QStringLiteral("--dir needs a folder name."));
        }
        return {CommandLineChoice::Action::Run, folder, {}};
    }
    if (parser.isSet(configHome)) {
        return {CommandLineChoice::Action::Run, settingsHome, {}};
    }
    // No option given: a default-constructed choice, with no folder and no text.
    return {};
}

} // namespace horvane
