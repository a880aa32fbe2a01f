#pragma once

#include <functional>
#include <string>
#include <vector>

namespace horvane {

// What the program serving a folder answers to a command line handed to it: the status the
// start that sent it ends with, and what to do once the answer has gone (the commands, carried
// out after the sender has its answer, so that a dialog they open never keeps it waiting).
struct CommandAnswer {
    int status = 0;
    std::function<void()> then;
};

// Answers one command line, handed over as its arguments without the program name.
using CommandAnswerer = std::function<CommandAnswer(const std::vector<std::string>& commandLine)>;

// How a start reaches the program serving its folder, and how that program is reached: a
// message bus of the session, or nothing where there is none. It carries command lines and
// statuses and knows nothing of what they mean; a folder is named by its absolute path.
class CommandTransport {
public:
    virtual ~CommandTransport() = default;

    enum class Delivery {
        Answered, // status holds the answer
        NoServer, // nobody answers for the folder (yet)
        NoAnswer, // a program answers for it but gave no answer in time
        NoBus,    // there is no bus to send over
    };
    struct Reply {
        Delivery delivery = Delivery::NoBus;
        int status = 0;
    };
    // Hands a command line to the program serving the folder and waits a bounded time for its
    // answer.
    virtual Reply send(const std::string& folder, const std::vector<std::string>& commandLine) = 0;

    enum class Serving {
        Serving, // command lines for the folder reach answer from now on
        Taken,   // another program answers for the folder
        NoBus,
    };
    // Makes this program the one that answers for the folder; answer runs on the
    // user-interface thread, one command line at a time.
    virtual Serving serve(const std::string& folder, CommandAnswerer answer) = 0;
};

} // namespace horvane
