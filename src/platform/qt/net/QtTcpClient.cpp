#include "platform/qt/net/QtTcpClient.h"

#include <QMetaObject>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace horvane {
namespace {

constexpr const char* hostNotFound = "Host not found";

// The C library's description of a failure, a little shorter for the two
// unreachable cases.
std::string describe(int error) {
    switch (error) {
    case ENETUNREACH:
        return "Network unreachable";
    case EHOSTUNREACH:
        return "Host unreachable";
    default:
        return std::generic_category().message(error);
    }
}

void closeDescriptor(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// How long one address may leave a connection undecided, as Qt's socket allowed.
constexpr int connectTimeoutMs = 30'000;

} // namespace

QtTcpClient::QtTcpClient(QObject* parent, TcpDeadlines deadlines) : QObject(parent) {
    QObject::connect(&m_lookupNotifier, &QSocketNotifier::activated, this,
                     [this] { lookupReadable(); });
    QObject::connect(&m_writeNotifier, &QSocketNotifier::activated, this,
                     [this] { connectWritable(); });
    QObject::connect(&m_readNotifier, &QSocketNotifier::activated, this,
                     [this] { socketReadable(); });
    QObject::connect(&m_hangUpNotifier, &QSocketNotifier::activated, this, [this] { hungUp(); });
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(connectTimeoutMs);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this, [this] { connectTimedOut(); });
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(deadlines.reply);
    QObject::connect(&m_replyTimer, &QTimer::timeout, this, [this] { replyTimedOut(); });
    m_closeWaitTimer.setSingleShot(true);
    m_closeWaitTimer.setInterval(deadlines.closeWait);
    QObject::connect(&m_closeWaitTimer, &QTimer::timeout, this, [this] { closeWaitOver(); });
}

QtTcpClient::~QtTcpClient() {
    stop();
}

void QtTcpClient::close() {
    ++m_generation;
    stop();
    m_received.reset();
    m_unannounced = false;
    m_end = End::None;
    // A data event this close ended is over for good.
    m_delivering = false;
}

bool QtTcpClient::setRemoteHost(const std::string& host) {
    if (host.empty()) {
        return false;
    }
    m_host = host;
    return true;
}

bool QtTcpClient::setRemotePort(long long port) {
    if (port < 1 || port > 65535) {
        return false;
    }
    m_port = static_cast<std::uint16_t>(port);
    return true;
}

bool QtTcpClient::connect() {
    if (m_host.empty() || m_port == 0 || m_state != State::Idle) {
        return false;
    }
    ++m_generation;
    m_received.reset();
    m_unannounced = false;
    m_end = End::None;
    m_endError.clear();
    m_delivering = false;

    // A numeric address needs no name server: it is tried at once.
    m_addresses = HostLookup::numeric(m_host, m_port);
    if (m_addresses.empty()) {
        if (const int error = startLookup()) {
            failLater(describe(error));
        }
        return true;
    }
    m_nextAddress = 0;
    // The caller hears of a failure only after this returns.
    if (const int error = connectNext(0)) {
        failLater(describe(error));
    }
    return true;
}

std::string QtTcpClient::readAll() {
    if (m_state == State::Connected && m_end == End::None) {
        drain();
        // The end this read found is announced from the event loop, unless a
        // data event is under way: that one announces it when it returns.
        if (m_end != End::None && !m_delivering) {
            QMetaObject::invokeMethod(
                this,
                [this, generation = m_generation] {
                    if (generation == m_generation) {
                        deliver();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    m_unannounced = false;
    return m_received.take();
}

void QtTcpClient::replyTaken() {
    if (m_received.dropping()) {
        return;
    }
    m_received.dropFromNowOn();
    m_unannounced = false;
    m_replyTimer.stop();
    if (m_state == State::Connected && m_end == End::None) {
        m_closeWaitTimer.start();
        watchForHangUp();
    }
}

// Stops reading and waits for the server's close alone. What the server sends meanwhile fills
// the socket's buffers, then TCP stops it; nothing of it would be used. Where the watch cannot
// be set up, reading and dropping goes on as before.
void QtTcpClient::watchForHangUp() {
    if (!m_hangUp.watch(m_fd)) {
        return;
    }
    m_readNotifier.setEnabled(false);
    m_hangUpNotifier.setSocket(m_hangUp.descriptor());
    m_hangUpNotifier.setEnabled(true);
}

// The server closed its side or reset the connection after the reply: either is the close, and
// what came before it is dropped unread.
void QtTcpClient::hungUp() {
    if (m_state == State::Connected && m_end == End::None) {
        endNow(End::Closed, {});
    }
}

int QtTcpClient::startLookup() {
    if (const int error = m_lookup.start(m_host, m_port)) {
        return error;
    }
    m_state = State::Resolving;
    m_lookupNotifier.setSocket(m_lookup.descriptor());
    m_lookupNotifier.setEnabled(true);
    return 0;
}

void QtTcpClient::lookupReadable() {
    if (m_state != State::Resolving) {
        return;
    }
    std::optional<std::vector<SocketAddress>> found = m_lookup.read();
    if (!found) {
        return; // the rest is still on its way
    }
    m_lookupNotifier.setEnabled(false);
    m_addresses = std::move(*found);
    if (m_addresses.empty()) {
        fail(hostNotFound);
        return;
    }
    m_nextAddress = 0;
    if (const int error = connectNext(0)) {
        fail(describe(error));
    }
}

// Starts a connection to the next address that takes one; lastError is why
// the one before failed. Returns 0 while a connection is made or in progress,
// otherwise the last failure, with the client idle again.
int QtTcpClient::connectNext(int lastError) {
    while (m_nextAddress < m_addresses.size()) {
        const SocketAddress& address = m_addresses[m_nextAddress++];
        int fd = ::socket(address.bytes.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.bytes), address.length) == 0) {
            connected(fd);
            return 0;
        }
        if (errno == EINPROGRESS || errno == EINTR) {
            m_fd = fd;
            m_state = State::Connecting;
            m_writeNotifier.setSocket(m_fd);
            m_writeNotifier.setEnabled(true);
            m_connectTimer.start();
            return 0;
        }
        lastError = errno;
        closeDescriptor(fd);
    }
    stop();
    return lastError != 0 ? lastError : ECONNREFUSED;
}

void QtTcpClient::connectWritable() {
    if (m_state != State::Connecting) {
        return;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
    }
    if (error == 0) {
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        if (getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
            if (errno == ENOTCONN) {
                return; // not decided yet: a wake-up meant for an earlier socket
            }
            error = errno;
        }
    }
    m_writeNotifier.setEnabled(false);
    m_connectTimer.stop();
    if (error == 0) {
        connected(m_fd);
        return;
    }
    closeDescriptor(m_fd);
    if (const int last = connectNext(error)) {
        fail(describe(last));
    }
}

void QtTcpClient::connectTimedOut() {
    if (m_state != State::Connecting) {
        return;
    }
    m_writeNotifier.setEnabled(false);
    closeDescriptor(m_fd);
    if (const int last = connectNext(ETIMEDOUT)) {
        fail(describe(last));
    }
}

void QtTcpClient::connected(int fd) {
    m_fd = fd;
    m_state = State::Connected;
    m_readNotifier.setSocket(m_fd);
    m_readNotifier.setEnabled(true);
    m_replyTimer.start();
}

void QtTcpClient::replyTimedOut() {
    if (m_state == State::Connected && m_end == End::None && !m_received.dropping()) {
        endNow(End::Failed, describe(ETIMEDOUT));
    }
}

void QtTcpClient::closeWaitOver() {
    if (m_state == State::Connected && m_end == End::None) {
        endNow(End::Closed, {});
    }
}

// Ends the connection on the client's side and announces it as end; a data
// event under way announces it when its handler returns.
void QtTcpClient::endNow(End end, const std::string& description) {
    stop();
    m_end = end;
    m_endError = description;
    if (!m_delivering) {
        deliver();
    }
}

void QtTcpClient::socketReadable() {
    if (m_state != State::Connected) {
        return;
    }
    if (m_end == End::None) {
        drain();
    }
    deliver();
}

// Reads what the socket holds now, at most maxReadPerWakeup bytes, keeping
// at most maxKeptBytes unread in m_received (none once the reply is taken) and
// dropping the rest; notes the end of the connection if the read meets it.
// What is left in the socket wakes the next round of the event loop.
void QtTcpClient::drain() {
    bool kept = false;
    std::size_t read = 0;
    char chunk[4096];
    while (m_end == End::None && read < maxReadPerWakeup) {
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            read += static_cast<std::size_t>(n);
            kept = m_received.keep({chunk, static_cast<std::size_t>(n)}) || kept;
            continue;
        }
        if (n == 0) {
            m_end = End::Closed;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno == ECONNRESET || errno == EPIPE) {
            // The server's reset after the connection ends it like a close.
            m_end = End::Closed;
        } else {
            m_end = End::Failed;
            m_endError = describe(errno);
        }
    }
    if (kept) {
        m_unannounced = true;
    }
    if (m_end != End::None) {
        // The socket stays readable from now on; the end is announced once.
        m_readNotifier.setEnabled(false);
        m_replyTimer.stop();
        m_closeWaitTimer.stop();
    }
}

// Announces data not yet announced, then the end of the connection if a read
// has met it. A data event's handler may run the event loop (a message box):
// what arrives meanwhile waits until the handler returns, so that events never
// nest and the close always comes after the data.
void QtTcpClient::deliver() {
    if (m_delivering) {
        return;
    }
    const unsigned generation = m_generation;
    m_delivering = true;
    while (generation == m_generation && m_unannounced && !m_received.empty()) {
        m_unannounced = false;
        if (onDataArrival) {
            onDataArrival();
        }
    }
    m_delivering = false;
    if (generation != m_generation || m_end == End::None) {
        return;
    }
    const End end = m_end;
    const std::string description = m_endError;
    stop();
    m_end = End::None;
    if (end == End::Closed) {
        if (onClose) {
            onClose();
        }
    } else if (onError) {
        onError(description);
    }
}

void QtTcpClient::fail(const std::string& description) {
    stop();
    if (onError) {
        onError(description);
    }
}

void QtTcpClient::failLater(const std::string& description) {
    stop();
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation, description] {
            if (generation == m_generation && onError) {
                onError(description);
            }
        },
        Qt::QueuedConnection);
}

// Ends any lookup, attempt or connection without a word. What was received
// stays readable.
void QtTcpClient::stop() {
    m_lookupNotifier.setEnabled(false);
    m_lookup.cancel();
    m_writeNotifier.setEnabled(false);
    m_connectTimer.stop();
    m_replyTimer.stop();
    m_closeWaitTimer.stop();
    m_readNotifier.setEnabled(false);
    m_hangUpNotifier.setEnabled(false);
    m_hangUp.stop();
    closeDescriptor(m_fd);
    m_addresses.clear();
    m_nextAddress = 0;
    m_state = State::Idle;
}

} // namespace horvane
