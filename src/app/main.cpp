// Wiring only: the command line picks the folder, the application does the rest.

#include "app/ClockApplication.h"
#include "app/CommandLine.h"
#include "app/DisplayProbe.h"
#include "app/FolderHandOver.h"
#include "app/SettingsHome.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

void print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Says why the program cannot show clocks here; false when it can.
bool noDisplay() {
    // Qt aborts when it cannot connect to the display; without one nothing is created either.
    const std::string problem =
        horvane::DisplayProbe::problem(horvane::DisplayEnvironment::current());
    if (problem.empty()) {
        return false;
    }
    std::fprintf(stderr, "horvane: %s\n", problem.c_str());
    return true;
}

// Makes the folder the clock runs in, if need be, and enters it; says why not when it cannot.
// The current folder needs nothing.
bool entered(const std::string& folder) {
    std::string why;
    if (folder.empty() || horvane::SettingsHome::enter(folder, why)) {
        return true;
    }
    std::fprintf(stderr, "horvane: %s\n", why.c_str());
    return false;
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
    // The clock finds its files in the current folder, so it must be the chosen one before the
    // clock loads. A folder that is not there yet is made only by a start that can show clocks;
    // one that is there may be served already, and a start without a display hands its commands
    // over all the same.
    const std::filesystem::path named = choice.folder.empty() ? "." : choice.folder;
    std::error_code error;
    const bool existed = std::filesystem::is_directory(named, error);
    if (!existed && (noDisplay() || !entered(choice.folder))) {
        return 1;
    }
    // The folder as the file system names it, byte for byte.
    const std::string folder = std::filesystem::canonical(existed ? named : ".", error).string();
    horvane::FolderStart::Outcome start =
        horvane::FolderHandOver::takeOrHandOver(folder, choice.commands, argv);
    if (!start.serve()) {
        std::fputs(start.error.c_str(), stderr);
        return start.status;
    }
    if (existed && (noDisplay() || !entered(choice.folder))) {
        return 1;
    }
    // Qt is given the program name alone: every option has been read above, and Qt's own
    // (such as -platform or -display) have environment variables that do the same.
    int qtArgc = 1;
    horvane::ClockApplication clock(qtArgc, argv, choice.commands, std::move(start.lock));
    return clock.exec();
}
