// Wiring only: the command line picks the folder, the application does the rest.

#include "app/ClockApplication.h"
#include "platform/qt/CommandLine.h"
#include "platform/qt/DisplayProbe.h"
#include "platform/qt/SettingsHome.h"

#include <cstdio>

namespace {

void print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char** argv) {
    using horvane::CommandLineChoice;
    // Read before Qt connects to the display, so that --help and --version work without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLineChoice choice =
        horvane::CommandLine::read(arguments, horvane::SettingsHome::accountFolder());
    switch (choice.action) {
    case CommandLineChoice::Action::Fail:
        print(choice.text, stderr);
        return 2;
    case CommandLineChoice::Action::ShowHelp:
    case CommandLineChoice::Action::ShowVersion:
        print(choice.text, stdout);
        return 0;
    case CommandLineChoice::Action::Run:
        break;
    }
    // Qt aborts when it cannot connect to the display; without one nothing is created either.
    const std::string noDisplay =
        horvane::DisplayProbe::problem(horvane::DisplayEnvironment::current());
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "horvane: %s\n", noDisplay.c_str());
        return 1;
    }
    // The clock finds its files in the current folder, so it must be the chosen one before
    // the clock loads.
    QString error;
    if (!choice.folder.isEmpty() && !horvane::SettingsHome::enter(choice.folder, error)) {
        print(QStringLiteral("horvane: %1\n").arg(error), stderr);
        return 1;
    }
    // Qt is given the program name alone: every option has been read above, and Qt's own
    // (such as -platform or -display) have environment variables that do the same.
    std::vector<std::string> commands;
    for (const QString& command : choice.commands) {
        commands.push_back(command.toStdString());
    }
    int qtArgc = 1;
    horvane::ClockApplication clock(qtArgc, argv, commands);
    return clock.exec();
}
