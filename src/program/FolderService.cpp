#include "program/FolderService.h"

#include <algorithm>

namespace horvane {

FolderService::FolderService(CommandTransport& transport, std::string folder, CarryOut carryOut)
    : m_transport(transport), m_folder(std::move(folder)), m_carryOut(std::move(carryOut)) {}

FolderService::~FolderService() {
    if (m_lock) {
        m_transport.withdraw();
    }
}

void FolderService::serve(std::unique_ptr<ServedFolder> lock, Offer when) {
    m_lock = std::move(lock);
    if (when == Offer::Now) {
        offer();
    }
}

bool FolderService::offer() {
    if (!m_lock || m_offered) {
        return m_reached;
    }
    m_offered = true;
    // Waiting means another process holds the folder's name (one that took it first, or a
    // program on its way out): this program serves the folder all the same, takes the name once
    // that one lets go, and is reached from outside then. Only without a bus is it out of reach.
    m_reached = m_transport.serve(m_folder, [this](const HandedCommands& commands) {
        return answer(commands);
    }) != CommandTransport::Serving::NoBus;
    return m_reached;
}

bool FolderService::followFolder() {
    if (!m_lock || m_lock->locks(m_folder)) {
        return true;
    }
    auto lock = std::make_unique<ServedFolder>(m_folder);
    if (!lock->served()) {
        return false;
    }
    m_lock = std::move(lock);
    // The folder put back is another folder to the bus, whose name follows the folder's identity:
    // it is offered under its own name, so that a start there reaches this program.
    if (m_offered) {
        m_transport.withdraw();
        m_offered = false;
        offer();
    }
    return true;
}

void FolderService::ending() {
    m_ending = true;
}

CommandAnswer FolderService::answer(const HandedCommands& commands) {
    if (m_ending) {
        return {0, {}, true};
    }
    if (!commands) {
        return {refused, {}};
    }
    // A quit taken is the end: a start that comes after it must not hand its command line to a
    // program that will not carry it out.
    if (std::find(commands->begin(), commands->end(), ProgramCommand::Quit) != commands->end()) {
        m_ending = true;
    }
    return {0, [carryOut = m_carryOut, commands = *commands] { carryOut(commands); }};
}

} // namespace horvane
