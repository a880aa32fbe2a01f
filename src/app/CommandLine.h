#pragma once

#include "ports/ProgramCommand.h"

#include <QString>

#include <string>
#include <vector>

namespace horvane {

// What the command line asks for: run the clock (in the current folder or another one) and
// carry out commands there, print the help or version text, or stop with a usage error.
struct CommandLineChoice {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action action = Action::Run;
    // The folder to run in, byte for byte as given; empty means the current folder.
    std::string folder;
    // The help or version text, or the error message, ready to print.
    QString text;
    // The commands given ("--new-clock", "--settings", "--reload", "--quit"), in the order given,
    // for the program serving the folder.
    std::vector<ProgramCommand> commands;
};

// Reads the program's options with QCommandLineParser. It neither prints, nor exits, nor
// touches a folder: main() acts on the choice, so the reading can be tested alone. It does
// not know where the account's settings folder is; the caller passes that in. Arguments are
// bytes, as the program was given them: a folder's name that is not UTF-8 comes back as given,
// and only the messages show it as text.
class CommandLine {
public:
    // `arguments` is the whole command line, program name first. `settingsHome` is the
    // folder --config-home stands for.
    static CommandLineChoice read(const std::vector<std::string>& arguments,
                                  const std::string& settingsHome);
};

} // namespace horvane
