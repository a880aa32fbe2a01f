#pragma once

#include "platform/CommandTransport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace horvane {

// A session bus in the test's own memory, shared by the fake transports of several programs:
// which program answers for which folder, and the work each answer left to do afterwards. A
// test runs that work when it likes (deliverAfterAnswers), as an event loop would after the
// answer went out. It checks nothing about what the command lines mean.
class FakeBus {
public:
    bool up = true;
    std::map<std::string, CommandAnswerer> answerers;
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
    CommandTransport::Reply deliver(const std::string& folder,
                                    const std::vector<std::string>& commandLine) {
        const auto found = answerers.find(folder);
        if (found == answerers.end()) {
            return {CommandTransport::Delivery::NoServer, 0};
        }
        CommandAnswer answer = found->second(commandLine);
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

    Reply send(const std::string& folder, const std::vector<std::string>& commandLine) override {
        if (m_bus.beforeSend) {
            m_bus.beforeSend(m_bus.sent.size());
        }
        m_bus.sent.push_back(commandLine);
        if (!m_bus.up) {
            return {Delivery::NoBus, 0};
        }
        return m_bus.deliver(folder, commandLine);
    }
    Serving serve(const std::string& folder, CommandAnswerer answer) override {
        if (!m_bus.up) {
            return Serving::NoBus;
        }
        if (m_bus.answerers.count(folder) != 0) {
            return Serving::Taken;
        }
        m_bus.answerers[folder] = std::move(answer);
        return Serving::Serving;
    }

private:
    FakeBus& m_bus;
};

} // namespace horvane
