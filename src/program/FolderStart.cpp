#include "program/FolderStart.h"

#include "files/FileNameText.h"

#include <algorithm>
#include <thread>

namespace horvane {

namespace {

constexpr auto retryEvery = std::chrono::milliseconds(20);
// A program that is ending saves every clock's file before it lets go of the folder; each save
// waits for the disk, which a busy one can make last a second or more.
constexpr auto endingPatience = std::chrono::seconds(10);

std::string servedBy(const std::string& folder, long holder) {
    const std::string who =
        holder > 0 ? "process " + std::to_string(holder) : "another Horvane process";
    return "horvane: " + who + " serves the folder '" + readableName(folder) + "' already.";
}

std::string whyNotReached(const std::string& folder, long holder,
                          const CommandTransport::Reply& last) {
    switch (last.delivery) {
    case CommandTransport::Delivery::Ending:
        return servedBy(folder, holder) + " It is ending, and did not let go of the folder.\n";
    case CommandTransport::Delivery::Stranger: {
        if (holder <= 0) {
            return servedBy(folder, holder) +
                   " Which process holds the folder cannot be told, so the command line was "
                   "handed to no one.\n";
        }
        const std::string owner =
            last.owner > 0 ? "process " + std::to_string(last.owner) : "another process";
        return servedBy(folder, holder) + " Its name on the session bus is held by " + owner +
               ", which does not serve the folder; the command line was not handed to it.\n";
    }
    default:
        return servedBy(folder, holder) + " It cannot be reached on the session bus.\n";
    }
}

} // namespace

FolderStart::FolderStart(CommandTransport& transport, std::string folder,
                         std::chrono::milliseconds patience)
    : m_transport(transport), m_folder(std::move(folder)), m_patience(patience) {}

FolderStart::Outcome FolderStart::run(const std::vector<ProgramCommand>& commands) {
    auto giveUp = std::chrono::steady_clock::now() + m_patience;
    bool endingSeen = false;
    for (;;) {
        // The lock comes first: of two starts at the same moment only one gets it, and only the
        // one that has it offers itself on the transport. The other finds the lock held and
        // hands over, waiting for the first to be reachable; the lock is tried again meanwhile,
        // since the program holding it may be ending.
        auto lock = std::make_unique<ServedFolder>(m_folder);
        if (lock->served()) {
            return {std::move(lock), 0, {}};
        }
        const CommandTransport::Reply reply = m_transport.send(m_folder, commands, lock->holder());
        switch (reply.delivery) {
        case CommandTransport::Delivery::Answered:
            return {nullptr, reply.status, {}};
        case CommandTransport::Delivery::NoBus:
            return {nullptr, 1,
                    servedBy(m_folder, lock->holder()) +
                        " Without a session bus this command line cannot be handed to it.\n"};
        case CommandTransport::Delivery::NoAnswer:
            return {nullptr, 1,
                    servedBy(m_folder, lock->holder()) +
                        " It did not answer in time; it may still carry the command line out "
                        "once it does.\n"};
        case CommandTransport::Delivery::Ending:
            // It took nothing: this start waits to serve the folder itself once it is free.
            if (!endingSeen) {
                endingSeen = true;
                giveUp = std::max(giveUp, std::chrono::steady_clock::now() + endingPatience);
            }
            break;
        case CommandTransport::Delivery::NoServer:
        case CommandTransport::Delivery::Stranger:
            break;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return {nullptr, 1, whyNotReached(m_folder, lock->holder(), reply)};
        }
        std::this_thread::sleep_for(retryEvery);
    }
}

} // namespace horvane
