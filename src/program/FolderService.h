#pragma once

#include "files/ServedFolder.h"
#include "ports/CommandTransport.h"
#include "ports/ProgramCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace horvane {

// The program that serves a folder: it holds the folder's lock, which a start took for it
// (FolderStart), answers for the folder on the transport, and hands the commands that reach it
// to its owner, through the function it is given, after they were answered. A program that is
// ending takes nothing: a start then waits to serve the folder itself.
class FolderService {
public:
    // Carries out commands that reached the program serving the folder, after they were
    // answered.
    using CarryOut = std::function<void(const std::vector<ProgramCommand>&)>;

    FolderService(CommandTransport& transport, std::string folder, CarryOut carryOut);
    // Gives the folder's name up, then its lock.
    ~FolderService();
    FolderService(const FolderService&) = delete;
    FolderService& operator=(const FolderService&) = delete;

    // When the program answers for the folder on the transport.
    enum class Offer {
        Now,
        Later, // at offer(): the program lets nothing of the bus keep its first clock waiting
    };
    // Serves the folder from now on under the lock a start took for it.
    void serve(std::unique_ptr<ServedFolder> lock, Offer when = Offer::Now);
    // Answers for the folder on the transport from now on, once the folder is served here; true
    // when other starts' commands reach this program there.
    bool offer();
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
    CommandAnswer answer(const HandedCommands& commands);

    CommandTransport& m_transport;
    std::string m_folder;
    CarryOut m_carryOut;
    std::unique_ptr<ServedFolder> m_lock;
    bool m_offered = false;
    bool m_ending = false;
    bool m_reached = false;
};

} // namespace horvane
