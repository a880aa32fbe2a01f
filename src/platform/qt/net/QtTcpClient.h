#pragma once

#include "net/HangUpWatch.h"
#include "net/HostLookup.h"
#include "net/ReplyBuffer.h"
#include "net/SocketAddress.h"
#include "ports/TcpClient.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace horvane {

// How long a connection may take over each stage of an exchange with a server that sends one
// short reply and closes.
struct TcpDeadlines {
    // From the connection to the reply taken: a server that accepts and stays silent (or
    // trickles something that never becomes a reply) is given up on.
    std::chrono::milliseconds reply{30'000};
    // From the reply taken to the server's close: such a server closes at once; one that goes
    // on sending is closed for it.
    std::chrono::milliseconds closeWait{10'000};
};

// The program's TCP client socket: a non-blocking POSIX socket watched by
// QSocketNotifier, so that the clock needs no network module of Qt's. Host
// names resolve through HostLookup, so a slow name server never holds up the
// clock; every address found is tried in turn. Every event reaches the core on the user-interface
// thread. The server's orderly close (or a reset after the connection) is the close event, every
// other failure the error event with a short description; a failure found while connect() runs is
// passed on after connect() has returned, never inside it. Data that came with the close is
// announced before it. Events never nest: what arrives while a data event's handler runs the event
// loop (a message box) is announced once it returns. close() ends any connection or attempt
// silently, also from inside an event. An address that neither accepts nor refuses within 30
// seconds counts as timed out, as with Qt's own socket. It sends nothing and uses no proxy. Memory
// and time stay bounded whatever the peer does: it keeps at most maxKeptBytes unread, reads at most
// maxReadPerWakeup before it lets the event loop (and the clock's timer) run again, and ends a
// connection when its deadlines pass. Once the reply is taken it reads nothing more: it only
// watches for the server's close, so a server that goes on sending is held back by TCP's own flow
// control and costs no wake-ups at all.
class QtTcpClient : public QObject, public TcpClient {
public:
    // Unread bytes kept; beyond them, what the peer sends is read and dropped.
    static constexpr std::size_t maxKeptBytes = ReplyBuffer::capacity;
    // Bytes read in one wake-up. A flood on loopback would otherwise keep the
    // user-interface thread in the read loop and starve the clock's timer;
    // this much takes well under a millisecond to read.
    static constexpr std::size_t maxReadPerWakeup = 64 * 1024;

    explicit QtTcpClient(QObject* parent = nullptr, TcpDeadlines deadlines = {});
    ~QtTcpClient() override;

    void close() override;
    bool setRemoteHost(const std::string& host) override;
    bool setRemotePort(long long port) override;
    bool connect() override;
    std::string readAll() override;
    void replyTaken() override;

private:
    enum class State { Idle, Resolving, Connecting, Connected };
    // How the connection ended, once a read has found out.
    enum class End { None, Closed, Failed };

    int startLookup();
    void lookupReadable();
    int connectNext(int lastError);
    void connectWritable();
    void connectTimedOut();
    void connected(int fd);
    void replyTimedOut();
    void closeWaitOver();
    void watchForHangUp();
    void hungUp();
    void endNow(End end, const std::string& description);
    void socketReadable();
    void drain();
    void deliver();
    void fail(const std::string& description);
    void failLater(const std::string& description);
    void stop();

    std::string m_host;
    std::uint16_t m_port = 0;
    State m_state = State::Idle;
    // Counts connections and closes, so that an event meant for an earlier
    // connection is dropped.
    unsigned m_generation = 0;

    HostLookup m_lookup;
    QSocketNotifier m_lookupNotifier{QSocketNotifier::Read};

    std::vector<SocketAddress> m_addresses;
    std::size_t m_nextAddress = 0;
    int m_fd = -1;
    QSocketNotifier m_writeNotifier{QSocketNotifier::Write};
    QSocketNotifier m_readNotifier{QSocketNotifier::Read};
    // After the reply: wakes only when the server closes or
    // resets the connection, never for data.
    HangUpWatch m_hangUp;
    QSocketNotifier m_hangUpNotifier{QSocketNotifier::Read};
    QTimer m_connectTimer;
    QTimer m_replyTimer;
    QTimer m_closeWaitTimer;

    // At most maxKeptBytes received and not yet read; nothing once the
    // reply is taken.
    ReplyBuffer m_received;
    // Received bytes not yet announced by a data event.
    bool m_unannounced = false;
    bool m_delivering = false;
    End m_end = End::None;
    std::string m_endError;
};

} // namespace horvane
