/*
 * Starts three kinds of loopback peer for socket tests. XinetdService picks a port, writes a
 * config into its temporary directory, runs xinetd as a foreground child and polls its log until
 * the one service is up. ScriptedServer replays its pieces on every accepted connection, one per
 * timer tick, carrying progress in the index passed to play. FloodServer forks a child that
 * answers one connection and keeps sending until the peer goes. start() must succeed before
 * XinetdService::port is used.
 */
#include "LoopbackServers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace horvane {

// Binding port 0 lets the kernel choose; the probe closes on return, so the port is known free
// only at this moment, and 0 means listening failed.
quint16 freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

XinetdService::~XinetdService() {
    // Nothing to stop when start never launched xinetd or it already exited.
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    // terminate() sends SIGTERM and allows 3 s; kill() follows only if xinetd is still running.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

std::string XinetdService::start() {
    port = freePort();
    // A port of 0 means freePort could not listen.
    if (!m_dir.isValid() || port == 0) {
        return "no temporary directory or free port";
    }
    const QString log = m_dir.filePath("xinetd.log");
    QFile conf(m_dir.filePath("xinetd.conf"));
    if (!conf.open(QIODevice::WriteOnly)) {
        return "cannot write the configuration";
    }
    conf.write(configuration().toUtf8());
    conf.close();
    // -dontfork keeps xinetd as this QProcess's child, so its state can be watched; the pid file
    // and log live in the temporary directory.
    m_process.start(binary, {"-dontfork", "-f", conf.fileName(), "-pidfile",
                             m_dir.filePath("xinetd.pid"), "-filelog", log});
    if (!m_process.waitForStarted(30'000)) {
        return "xinetd did not start: " + m_process.errorString().toStdString();
    }
    return waitUntilServing(log);
}

QString XinetdService::configuration() const {
    // The service runs as the effective user by name; if getpwuid finds no entry, root is named
    // instead.
    const passwd* user = getpwuid(geteuid());
    return QString("defaults\n{\n}\n"
                   "service %1\n{\n"
                   "    type        = INTERNAL UNLISTED\n"
                   "    id          = %1-stream\n"
                   "    socket_type = stream\n"
                   "    protocol    = tcp\n"
                   "    wait        = no\n"
                   "    user        = %2\n"
                   "    bind        = 127.0.0.1\n"
                   "    port        = %3\n"
                   "    flags       = REUSE\n"
                   "    disable     = no\n"
                   "}\n")
        .arg(QString::fromStdString(m_service))
        .arg(user ? user->pw_name : "root")
        .arg(port);
}

std::string XinetdService::waitUntilServing(const QString& log) {
    QElapsedTimer waited;
    waited.start();
    // xinetd comes up within a second; the rest is for a loaded machine.
    while (waited.elapsed() < 30'000) {
        QFile file(log);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (text.contains("Started working: 1 available service")) {
            return {};
        }
        // Fails early when xinetd exited or its log reports no started service, returning the log
        // to show why.
        if (m_process.state() == QProcess::NotRunning || text.contains("Started working: 0")) {
            return "xinetd serves no " + m_service + " service; its log:\n" + text.toStdString();
        }
        // qWait spins the event loop, so QProcess can notice that xinetd exited.
        QTest::qWait(50);
    }
    return "xinetd did not come up within 30 s";
}

ScriptedServer::ScriptedServer(std::vector<QByteArray> pieces, Then then,
                               std::chrono::milliseconds interval)
    : m_pieces(std::move(pieces)), m_then(then), m_interval(interval) {
    // Port 0 lets the system choose; if listening fails, port() reports 0.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        // Drains every queued connection, since one signal can cover several.
        while (QTcpSocket* peer = m_server.nextPendingConnection()) {
            ++m_accepted;
            play(peer, 0);
        }
    });
}

// next indexes the piece to write; the QPointer turns null if the socket was deleted. With three
// pieces and 50 ms, writes go out at 0, 50 and 100 ms and the ending runs at 150 ms.
void ScriptedServer::play(QPointer<QTcpSocket> peer, std::size_t next) {
    if (!peer) {
        return;
    }
    if (next == m_pieces.size()) {
        if (m_then == Then::Reset) {
            // SO_LINGER on with a zero timeout makes the close send a reset instead of a normal
            // shutdown; Hold does nothing and leaves the socket open.
            const linger now{1, 0};
            setsockopt(static_cast<int>(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now,
                       sizeof now);
            peer->abort();
        } else if (m_then == Then::Close) {
            peer->disconnectFromHost();
        }
        return;
    }
    peer->write(m_pieces[next]);
    // Flushing now sends each piece before the next tick, so pieces do not merge.
    peer->flush();
    // The timer's context is m_server, so pending steps are dropped when the server is destroyed.
    QTimer::singleShot(m_interval, &m_server, [this, peer, next] { play(peer, next + 1); });
}

FloodServer::FloodServer() {
    // On any failure below the constructor returns early, leaving m_port 0.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed port lets bind choose one; getsockname reads it back into address.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return;
    }
    m_child = ::fork();
    if (m_child == 0) {
        // Only system calls from here on: the child of a threaded process.
        const int peer = ::accept(listener, nullptr, nullptr);
        static const char line[] = "Sun Dec 13 07:21:22 2026\r\n";
        static char block[65536];
        std::memset(block, 'x', sizeof block);
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of SIGPIPE, ending the
        // loop.
        if (peer >= 0 && ::send(peer, line, sizeof line - 1, MSG_NOSIGNAL) > 0) {
            while (::send(peer, block, sizeof block, MSG_NOSIGNAL) > 0) {
            }
        }
        ::_exit(0);
    }
    ::close(listener);
    // A failed fork leaves m_child negative and the port 0.
    if (m_child > 0) {
        m_port = ntohs(address.sin_port);
    }
}

FloodServer::~FloodServer() {
    // The child never exits while the client keeps reading, so it is killed and then reaped.
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
}

} // namespace horvane
