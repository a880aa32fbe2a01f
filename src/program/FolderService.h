#pragma once

#include "files/ServedFolder.h"
#include "ports/CommandTransport.h"
#include "ports/ProgramCommand.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// One program per folder. A start first tries to take the folder's lock: the program that gets
// it serves the folder and answers for it on the transport; any other start hands its commands
// to that program and ends with the status it answers. Without a transport (no session bus) the
// lock alone keeps a second program off the folder, and the start says which process serves
// it. A start hands over only to the process that holds the lock, and a program that is ending
// takes nothing: the start waits to serve the folder itself. It neither parses the process's
// command line nor carries the commands out: its owner does, through the function it is given.
class FolderService {
public:
    // Carries out commands that reached the program serving the folder, after they were
    // answered.
    using CarryOut = std::function<void(const std::vector<ProgramCommand>&)>;

    // How long a start waits for a program that holds the folder's lock but does not answer for
    // it yet (it has just started): it takes the lock before it offers itself on the transport,
    // which it does once its first clock is drawn. At a login many programs start at once and
    // a first clock can take seconds to draw: a start hands over to it rather than give up.
    static constexpr std::chrono::milliseconds defaultPatience{10000};

    FolderService(CommandTransport& transport, std::string folder, CarryOut carryOut,
                  std::chrono::milliseconds patience = defaultPatience);
    // Gives the folder's name up, then its lock.
    ~FolderService();
    FolderService(const FolderService&) = delete;
    FolderService& operator=(const FolderService&) = delete;

    struct Start {
        bool serve = false; // this program serves the folder from now on
        int status = 0;     // otherwise the status the start ends with
        std::string error;  // what the start says before it ends; empty for nothing
    };
    // When a start that serves the folder answers for it on the transport.
    enum class Offer {
        Now,
        Later, // at offer(): the program lets nothing of the bus keep its first clock waiting
    };
    Start start(const std::vector<ProgramCommand>& commands, Offer when = Offer::Now);
    // Answers for the folder on the transport from now on, once the folder is served here; true
    // when other starts' commands reach this program there.
    bool offer();
    // Hands the commands to the program serving the folder, if one does, as start() would; nothing
    // when no program serves it, and the folder is then left free, neither locked nor offered on
    // the transport. A start tries this before it starts a toolkit, which a start that only hands
    // its commands over never needs.
    std::optional<Start> handOver(const std::vector<ProgramCommand>& commands);
    // The program is ending: from now on it takes no command line, and a start that comes waits
    // for the folder's lock instead, to serve the folder itself.
    void ending();

    // The folder served may have been deleted and another put at its path (a backup restored),
    // or moved away and back: the lock then is on a folder no start finds. It is taken on the
    // folder that stands at the path now, so that a start there finds this program again. False
    // when another program took that folder first.
    bool followFolder();
    const std::string& folder() const { return m_folder; }

    // The status a command line the program does not understand is refused with, the same as
    // for a mistake on its own command line.
    static constexpr int refused = 2;

private:
    // What a start does on finding the folder free.
    enum class WhenFree { Serve, Leave };
    Start attempt(const std::vector<ProgramCommand>& commands, WhenFree whenFree, Offer when);
    CommandAnswer answer(const HandedCommands& commands);

    CommandTransport& m_transport;
    std::string m_folder;
    CarryOut m_carryOut;
    std::chrono::milliseconds m_patience;
    std::unique_ptr<ServedFolder> m_lock;
    bool m_offered = false;
    bool m_ending = false;
    bool m_reached = false;
};

} // namespace horvane
