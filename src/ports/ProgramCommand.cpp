#include "ports/ProgramCommand.h"

#include <array>
#include <utility>

namespace horvane {

namespace {

constexpr std::array<std::pair<ProgramCommand, const char*>, 4> actionNames{{
    {ProgramCommand::NewClock, "new-clock"},
    {ProgramCommand::Settings, "settings"},
    {ProgramCommand::Reload, "reload"},
    {ProgramCommand::Quit, "quit"},
}};

} // namespace

std::string CommandMessage::actionName(ProgramCommand command) {
    for (const auto& [known, name] : actionNames) {
        if (known == command) {
            return name;
        }
    }
    return {};
}

std::optional<ProgramCommand> CommandMessage::fromActionName(const std::string& name) {
    for (const auto& [command, known] : actionNames) {
        if (name == known) {
            return command;
        }
    }
    return std::nullopt;
}

std::vector<std::string> CommandMessage::write(const std::vector<ProgramCommand>& commands) {
    std::vector<std::string> message;
    for (const ProgramCommand command : commands) {
        message.push_back("--" + actionName(command));
    }
    return message;
}

std::optional<std::vector<ProgramCommand>>
CommandMessage::read(const std::vector<std::string>& message) {
    std::vector<ProgramCommand> commands;
    for (const std::string& argument : message) {
        const std::optional<ProgramCommand> command =
            argument.rfind("--", 0) == 0 ? fromActionName(argument.substr(2)) : std::nullopt;
        if (!command) {
            return std::nullopt;
        }
        commands.push_back(*command);
    }
    return commands;
}

} // namespace horvane
