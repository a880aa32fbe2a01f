// Wiring only: the command line picks the folder, the application does the rest.

#include "app/ClockApplication.h"
#include "app/CommandLine.h"
#include "app/DisplayProbe.h"
#include "app/SettingsHome.h"
#include "files/ServedFolder.h"
#include "platform/qt/dbus/DBusCommandTransport.h"
#include "program/FolderService.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace {

void print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A start on a folder that a program serves already hands its command line over and ends, before
// any toolkit starts: it needs neither the display nor fonts nor windows, with or without a
// display, and the user waits for none of them. The status to end with, or nothing when no
// program serves the folder and this start is to serve it.
std::optional<int> handOver(const std::string& folder,
                            const std::vector<horvane::ProgramCommand>& commands, char** argv) {
    std::error_code error;
    const std::filesystem::path named = folder.empty() ? "." : folder;
    if (!std::filesystem::is_directory(named, error)) {
        return std::nullopt; // the start says what is wrong with it
    }
    const std::string path = std::filesystem::canonical(named, error).string();
    if (error) {
        return std::nullopt;
    }
    if (horvane::ServedFolder(path).served()) {
        return std::nullopt; // no program serves it, and the lock goes again at once
    }
    std::optional<horvane::FolderService::Start> handed;
    {
        int qtArgc = 1;
        const QCoreApplication app(qtArgc, argv);
        horvane::DBusCommandTransport transport(horvane::SettingsHome::accountFolder());
        horvane::FolderService service(transport, path, [](const auto&) {});
        handed = service.handOver(commands);
    }
    if (!handed) {
        // The program serving it ended meanwhile, and this start serves the folder. Qt's
        // connection to the session bus outlives the application object it was made under and
        // would take no calls for the next one: the start begins again in a fresh process.
        ::execv("/proc/self/exe", argv);
        return std::nullopt; // and if it cannot, goes on in this one
    }
    std::fputs(handed->error.c_str(), stderr);
    return handed->status;
}

} // namespace

int main(int argc, char** argv) {
    using horvane::CommandLineChoice;
    // Read before Qt connects to the display, so that --help and --version work without one.
    // The arguments stay bytes: a folder's name need not be UTF-8.
    const std::vector<std::string> arguments(argv, argv + argc);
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
    if (const std::optional<int> status = handOver(choice.folder, choice.commands, argv)) {
        return *status;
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
    std::string error;
    if (!choice.folder.empty() && !horvane::SettingsHome::enter(choice.folder, error)) {
        std::fprintf(stderr, "horvane: %s\n", error.c_str());
        return 1;
    }
    // Qt is given the program name alone: every option has been read above, and Qt's own
    // (such as -platform or -display) have environment variables that do the same.
    int qtArgc = 1;
    horvane::ClockApplication clock(qtArgc, argv, choice.commands);
    return clock.exec();
}
