#include "program/FolderService.h"

#include <thread>

namespace horvane {

namespace {

constexpr auto retryEvery = std::chrono::milliseconds(20);

std::string servedBy(const std::string& folder, long holder) {
    const std::string who =
        holder > 0 ? "process " + std::to_string(holder) : "another Horvane process";
    return "horvane: " + who + " serves the folder '" + folder + "' already.";
}

} // namespace

FolderService::FolderService(CommandTransport& transport, std::string folder, CarryOut carryOut,
                             std::chrono::milliseconds patience)
    : m_transport(transport), m_folder(std::move(folder)), m_carryOut(std::move(carryOut)),
      m_patience(patience) {}

FolderService::Start FolderService::start(const std::vector<ProgramCommand>& commands, Offer when) {
    return attempt(commands, WhenFree::Serve, when);
}

void FolderService::offer() {
    if (!m_lock || m_offered) {
        return;
    }
    m_offered = true;
    // Taken means a program that holds no lock answers for the folder (one whose locks do not
    // reach across programs, such as a network share): this program still serves it,
    // unreachable, rather than not start at all.
    m_transport.serve(m_folder, [this](const std::vector<std::string>& commandLine) {
        return answer(commandLine);
    });
}

std::optional<FolderService::Start>
FolderService::handOver(const std::vector<ProgramCommand>& commands) {
    const Start start = attempt(commands, WhenFree::Leave, Offer::Later);
    if (start.serve) {
        return std::nullopt;
    }
    return start;
}

FolderService::Start FolderService::attempt(const std::vector<ProgramCommand>& commands,
                                            WhenFree whenFree, Offer when) {
    const std::vector<std::string> message = CommandMessage::write(commands);
    const auto giveUp = std::chrono::steady_clock::now() + m_patience;
    for (;;) {
        // The lock comes first: of two starts at the same moment only one gets it, and only the
        // one that has it offers itself on the transport. The other finds the lock held and
        // hands over, waiting for the first to be reachable; the lock is tried again meanwhile,
        // since the program holding it may be ending.
        auto lock = std::make_unique<ServedFolder>(m_folder);
        if (lock->served()) {
            if (whenFree == WhenFree::Leave) {
                return {true, 0, {}};
            }
            m_lock = std::move(lock);
            if (when == Offer::Now) {
                offer();
            }
            return {true, 0, {}};
        }
        const CommandTransport::Reply reply = m_transport.send(m_folder, message);
        switch (reply.delivery) {
        case CommandTransport::Delivery::Answered:
            return {false, reply.status, {}};
        case CommandTransport::Delivery::NoBus:
            return {false, 1,
                    servedBy(m_folder, lock->holder()) +
                        " Without a session bus this command line cannot be handed to it.\n"};
        case CommandTransport::Delivery::NoAnswer:
            return {false, 1, servedBy(m_folder, lock->holder()) + " It did not answer.\n"};
        case CommandTransport::Delivery::NoServer:
            break;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return {false, 1,
                    servedBy(m_folder, lock->holder()) +
                        " It cannot be reached on the session bus.\n"};
        }
        std::this_thread::sleep_for(retryEvery);
    }
}

CommandAnswer FolderService::answer(const std::vector<std::string>& commandLine) const {
    const std::optional<std::vector<ProgramCommand>> commands = CommandMessage::read(commandLine);
    if (!commands) {
        return {refused, {}};
    }
    return {0, [carryOut = m_carryOut, commands = *commands] { carryOut(commands); }};
}

} // namespace horvane
