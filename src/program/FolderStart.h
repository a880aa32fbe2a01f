#pragma once

#include "files/ServedFolder.h"
#include "ports/CommandTransport.h"
#include "ports/ProgramCommand.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace horvane {

// One program per folder: a start first tries to take the folder's lock, and the start that gets
// it serves the folder; any other hands its commands to the program that holds the lock and ends
// with the status it answers. Without a transport (no session bus) the lock alone keeps a second
// program off the folder, and the start says which process serves it. A start hands over only to
// the process that holds the lock, and a program that is ending takes nothing: the start waits to
// serve the folder itself. Every start of the program goes this one way, with or without a
// display, before any toolkit starts.
class FolderStart {
public:
    // How long a start waits for a program that holds the folder's lock but does not answer for
    // it yet (it has just started): it takes the lock before it offers itself on the transport,
    // which it does once its first clock is drawn. At a login many programs start at once and
    // a first clock can take seconds to draw: a start hands over to it rather than give up.
    static constexpr std::chrono::milliseconds defaultPatience{10000};

    FolderStart(CommandTransport& transport, std::string folder,
                std::chrono::milliseconds patience = defaultPatience);

    struct Outcome {
        std::unique_ptr<ServedFolder> lock; // held: this start serves the folder (FolderService)
        int status = 0;                     // otherwise the status the start ends with
        std::string error;                  // what the start says before it ends; empty for nothing
        bool serve() const { return lock != nullptr; }
    };
    // Takes the folder, or hands the commands over to the program that serves it. The transport
    // is used only when another program holds the folder.
    Outcome run(const std::vector<ProgramCommand>& commands);

private:
    CommandTransport& m_transport;
    std::string m_folder;
    std::chrono::milliseconds m_patience;
};

} // namespace horvane
