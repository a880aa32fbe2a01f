#include "app/CommandLine.h"

#include "base/ProgramVersion.h"
#include "files/FileNameText.h"

#include <QCommandLineParser>

namespace horvane {

namespace {

// The parser reads text, and the arguments are bytes: each byte is given to it as the character
// of the same number (Latin-1), which the options, all ASCII, read as they are, and from which
// the bytes come back whole. Decoding them as UTF-8 would turn each byte that is not UTF-8 into
// U+FFFD and name another folder.
QString asParsed(const std::string& argument) {
    return QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
}

std::string asGiven(const QString& parsed) {
    return parsed.toLatin1().toStdString();
}

// What the parser holds, as the user reads it in a message.
QString shown(const QString& parsed) {
    return QString::fromStdString(readableName(asGiven(parsed)));
}

CommandLineChoice fail(const QString& message) {
    return {
        CommandLineChoice::Action::Fail,
        {},
        QStringLiteral("horvane: %1\nTry 'horvane --help' for more information.\n").arg(message),
        {}};
}

// An unknown option as the user typed it: "--bogus" or "--bogus=1" is "--bogus", and a letter
// of "-x" or "-hx" is "-x". The parser gives the names without their dashes.
QString asTyped(const QString& name, const QStringList& arguments) {
    const QString longForm = QStringLiteral("--") + name;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) {
            break;
        }
        if (argument == longForm || argument.startsWith(longForm + QLatin1Char('='))) {
            return longForm;
        }
    }
    return QLatin1Char('-') + name;
}

QString unknownOptions(const QStringList& names, const QStringList& arguments) {
    QStringList typed;
    for (const QString& name : names) {
        typed << QStringLiteral("'%1'").arg(shown(asTyped(name, arguments)));
    }
    return names.size() == 1 ? QStringLiteral("Unknown option %1.").arg(typed.constFirst())
                             : QStringLiteral("Unknown options: %1.").arg(typed.join(", "));
}

} // namespace

CommandLineChoice CommandLine::read(const std::vector<std::string>& given,
                                    const std::string& settingsHome) {
    QStringList arguments;
    for (const std::string& argument : given) {
        arguments << asParsed(argument);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A small, customisable desktop clock.\n"
                       "It keeps its bootstrap file horvane.ini and its settings file\n"
                       "settings.ini in the folder it runs in: the current folder, unless\n"
                       "an option names another. One program serves a folder: a start on a\n"
                       "folder that a running program serves hands it the commands\n"
                       "--new-clock, --settings, --reload and --quit and ends."));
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
            .arg(QString::fromStdString(readableName(settingsHome))));
    const QCommandLineOption newClock(
        QStringLiteral("new-clock"),
        QStringLiteral("Add a clock made from the first clock, as its menu's New Clock does."));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Open the setup dialog of each clock that lets clicks "
                       "through, else the first clock's."));
    const QCommandLineOption reload(
        QStringLiteral("reload"),
        QStringLiteral("Read every clock's settings file and the list of clocks again: changed "
                       "settings apply, new clocks start, clocks taken off the list close."));
    const QCommandLineOption quit(
        QStringLiteral("quit"),
        QStringLiteral("End the clocks as Exit does, each saving if its Save on Exit is checked."));
    parser.addOptions({help, version, dir, configHome, newClock, settings, reload, quit});

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return fail(unknown.isEmpty() ? shown(parser.errorText())
                                      : unknownOptions(unknown, arguments));
    }
    if (parser.isSet(help)) {
        // The parser names the program after the running application, and there is none
        // yet: the usage line is ours.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: horvane [options]"));
        return {CommandLineChoice::Action::ShowHelp, {}, text, {}};
    }
    if (parser.isSet(version)) {
        return {CommandLineChoice::Action::ShowVersion,
                {},
                QStringLiteral("horvane %1\n").arg(QLatin1StringView(programVersion())),
                {}};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("unexpected argument '%1'.")
                        .arg(shown(parser.positionalArguments().constFirst())));
    }
    if (parser.isSet(dir) && parser.isSet(configHome)) {
        return fail(QStringLiteral("--dir and --config-home each name a folder; give one."));
    }
    CommandLineChoice choice;
    for (const QString& name : parser.optionNames()) {
        if (name == newClock.names().constFirst() || name == settings.names().constFirst() ||
            name == reload.names().constFirst() || name == quit.names().constFirst()) {
            choice.commands.push_back(*CommandMessage::fromActionName(name.toStdString()));
        }
    }
    // Given twice, the last --dir wins, as with most programs.
    if (parser.isSet(dir)) {
        choice.folder = asGiven(parser.values(dir).constLast());
        if (choice.folder.empty()) {
            return fail(QStringLiteral("--dir needs a folder name."));
        }
    } else if (parser.isSet(configHome)) {
        choice.folder = settingsHome;
    }
    return choice;
}

} // namespace horvane
