#pragma once

#include <optional>
#include <string>
#include <vector>

namespace horvane {

// The commands a program serving a folder carries out for a start, a script or the desktop.
enum class ProgramCommand {
    NewClock, // New Clock from the first clock
    Settings, // the setup dialog of each clock that lets clicks through, else the first's
    Reload,   // every clock's settings file and the list of clocks read again
    Quit,     // what Exit does
};

// The commands as a command line, the form they take on the session bus, where scripts and other
// programs send them too: the commands' options in the order given ("--new-clock", "--settings",
// "--reload", "--quit"), nothing else; an empty one only asks the program to answer. It reads and
// writes that form and carries nothing out.
class CommandMessage {
public:
    static std::vector<std::string> write(const std::vector<ProgramCommand>& commands);
    // The commands of a message; nothing when it holds anything but their options.
    static std::optional<std::vector<ProgramCommand>> read(const std::vector<std::string>& message);

    // A command's option without its dashes, which is also its desktop and D-Bus action name
    // ("new-clock").
    static std::string actionName(ProgramCommand command);
    // The command an action name stands for; nothing for any other name.
    static std::optional<ProgramCommand> fromActionName(const std::string& name);
};

} // namespace horvane
