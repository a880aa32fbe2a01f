#pragma once

#include "ports/ProgramCommand.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// What the program serving a folder answers to the commands handed to it: the status the
// start that sent it ends with, and what to do once the answer has gone (the commands, carried
// out after the sender has its answer, so that a dialog they open never keeps it waiting). A
// program that is ending takes no commands: it answers that it ends, and the start waits to
// take the folder itself.
struct CommandAnswer {
    int status = 0;
    std::function<void()> then;
    bool ending = false;
};

// The commands handed to the program serving a folder, in the order given; nothing when what came
// holds anything but this program's commands (a peer's mistake or a stranger's message), which
// the program refuses.
using HandedCommands = std::optional<std::vector<ProgramCommand>>;
// Answers the commands of one start, one desktop action or one peer's call.
using CommandAnswerer = std::function<CommandAnswer(const HandedCommands& commands)>;

// How a start reaches the program serving its folder, and how that program is reached: a
// message bus of the session, or nothing where there is none. It carries the commands as they
// are and statuses, and writes and reads them in whatever form its peers speak; a folder is named
// by its absolute path. Commands go only to the process that holds the folder's lock, never to
// another that took the folder's name first.
class CommandTransport {
public:
    virtual ~CommandTransport() = default;

    enum class Delivery {
        Answered, // status holds the answer
        NoServer, // nobody answers for the folder (yet)
        NoAnswer, // a program answers for it but gave no answer in time
        NoBus,    // there is no bus to send over
        Ending,   // the program serving it is ending (or has ended) and took nothing
        Stranger, // the folder's name belongs to another process than the lock's holder
    };
    struct Reply {
        Delivery delivery = Delivery::NoBus;
        int status = 0;
        long owner = 0; // for Stranger: the process that holds the name, 0 when unknown
    };
    // Hands the commands to the program serving the folder, which is the process lockHolder,
    // and waits a bounded time for its answer.
    virtual Reply send(const std::string& folder, const std::vector<ProgramCommand>& commands,
                       long lockHolder) = 0;

    enum class Serving {
        Serving, // commands for the folder reach answer from now on
        Waiting, // another process holds the folder's name: it is taken once that one lets go
        NoBus,
    };
    // Makes this program the one that answers for the folder; answer runs on the
    // user-interface thread, for one handing-over at a time.
    virtual Serving serve(const std::string& folder, CommandAnswerer answer) = 0;
    // Gives the folder's name up, before the program lets go of the folder's lock: a start that
    // then finds the lock free finds the name free too.
    virtual void withdraw() = 0;
};

} // namespace horvane
