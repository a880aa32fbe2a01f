#pragma once

#include "ports/CommandTransport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace horvane {

// A session bus in the test's own memory, shared by the fake transports of several programs:
// which program answers for which folder (and which process it is: this one unless a test says
// otherwise), who waits for a folder's name, and the work each answer left to do afterwards. A
// test runs that work when it likes (deliverAfterAnswers), as an event loop would after the
// answer went out. Commands travel as the session bus carries them, as a command line, so that a
// test can also hand over one no start would send.
class FakeBus {
public:
    bool up = true;
    // Every call goes unanswered, as to a program that is stopped.
    bool stuck = false;
    std::map<std::string, CommandAnswerer> answerers;
    std::map<std::string, long> owners; // the process owning a folder's name, if not this one
    std::map<std::string, CommandAnswerer> waiting; // the next owner of a folder's name
    std::vector<std::function<void()>> afterAnswers;
    std::vector<std::vector<std::string>> sent;
    // Called before each send, with the number of sends so far: a program that is still
    // starting can be made to answer from a given send on.
    std::function<void(std::size_t)> beforeSend;

    void deliverAfterAnswers() {
        std::vector<std::function<void()>> work;
        work.swap(afterAnswers);
        for (auto& step : work) {
            step();
        }
    }
    long ownerOf(const std::string& folder) const {
        const auto found = owners.find(folder);
        return found == owners.end() ? long(::getpid()) : found->second;
    }
    // The owner of a folder's name leaves the bus; the one waiting for it, if any, owns it now.
    void leave(const std::string& folder) {
        answerers.erase(folder);
        owners.erase(folder);
        if (const auto next = waiting.find(folder); next != waiting.end()) {
            answerers[folder] = std::move(next->second);
            waiting.erase(next);
        }
    }
    CommandTransport::Reply deliver(const std::string& folder,
                                    const std::vector<std::string>& commandLine) {
        const auto found = answerers.find(folder);
        if (found == answerers.end()) {
            return {CommandTransport::Delivery::NoServer, 0};
        }
        if (stuck) {
            return {CommandTransport::Delivery::NoAnswer, 0};
        }
        CommandAnswer answer = found->second(CommandMessage::read(commandLine));
        if (answer.ending) {
            return {CommandTransport::Delivery::Ending, 0};
        }
        if (answer.then) {
            afterAnswers.push_back(std::move(answer.then));
        }
        return {CommandTransport::Delivery::Answered, answer.status};
    }
};

// One program's end of a FakeBus.
class FakeCommandTransport : public CommandTransport {
public:
    explicit FakeCommandTransport(FakeBus& bus) : m_bus(bus) {}

    Reply send(const std::string& folder, const std::vector<ProgramCommand>& commands,
               long lockHolder) override {
        const std::vector<std::string> commandLine = CommandMessage::write(commands);
        if (m_bus.beforeSend) {
            m_bus.beforeSend(m_bus.sent.size());
        }
        if (!m_bus.up) {
            return {Delivery::NoBus, 0};
        }
        if (m_bus.answerers.count(folder) != 0 && m_bus.ownerOf(folder) != lockHolder) {
            return {Delivery::Stranger, 0, m_bus.ownerOf(folder)};
        }
        m_bus.sent.push_back(commandLine);
        return m_bus.deliver(folder, commandLine);
    }
    Serving serve(const std::string& folder, CommandAnswerer answer) override {
        if (!m_bus.up) {
            return Serving::NoBus;
        }
        m_served = folder;
        if (m_bus.answerers.count(folder) != 0) {
            m_bus.waiting[folder] = std::move(answer);
            return Serving::Waiting;
        }
        m_bus.answerers[folder] = std::move(answer);
        return Serving::Serving;
    }
    void withdraw() override {
        if (m_served.empty()) {
            return;
        }
        if (m_bus.waiting.erase(m_served) == 0) {
            m_bus.leave(m_served);
        }
        m_served.clear();
    }

private:
    FakeBus& m_bus;
    std::string m_served;
};

} // namespace horvane
