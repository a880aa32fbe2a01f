#include "app/EndSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace horvane {

namespace {

constexpr std::array endingSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe the handler writes into. Both ends are non-blocking: a handler must never wait, and
// a full pipe already holds enough to end the program.
int pipeEnds[2] = {-1, -1};

void onSignal(int number) {
    const int savedErrno = errno; // the interrupted code may be about to read it
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

bool ignoredAtStart(int number) {
    struct sigaction current {};
    return ::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // system calls the signal interrupts go on
    for (const int number : endingSignals) {
        if (!ignoredAtStart(number)) {
            ::sigaction(number, &action, nullptr);
        }
    }
}

EndSignals::~EndSignals() {
    for (const int number : endingSignals) {
        struct sigaction current {};
        if (::sigaction(number, nullptr, &current) == 0 && current.sa_handler == onSignal) {
            ::signal(number, SIG_DFL);
        }
    }
    delete m_notifier;
    for (int& end : pipeEnds) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
}

void EndSignals::readPipe() {
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            emit endRequested(numbers[i]);
        }
    }
}

} // namespace horvane
