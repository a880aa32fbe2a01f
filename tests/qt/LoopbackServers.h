#pragma once

// Peers for the socket tests, all on loopback and on ports the system picks: xinetd's own
// internal services, and small servers of the test that answer by a script.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace horvane {

// A port on loopback where nothing listens (just now).
quint16 freePort();

// xinetd in the foreground serving one of its internal services ("daytime", "chargen") over
// TCP on a free loopback port.
class XinetdService {
public:
    static constexpr const char* binary = "/usr/sbin/xinetd";

    explicit XinetdService(std::string service) : m_service(std::move(service)) {}
    ~XinetdService();

    // Empty when the service answers; otherwise what went wrong.
    std::string start();

    quint16 port = 0;

private:
    QString configuration() const;
    std::string waitUntilServing(const QString& log);

    std::string m_service;
    QTemporaryDir m_dir;
    QProcess m_process;
};

// A server of the test that answers each connection with a script of writes, one every
// interval so that they travel as separate segments, then closes (or resets the connection,
// or stays silent and open when told to hold).
class ScriptedServer {
public:
    enum class Then { Close, Reset, Hold };

    explicit ScriptedServer(std::vector<QByteArray> pieces, Then then = Then::Close,
                            std::chrono::milliseconds interval = std::chrono::milliseconds(50));
    quint16 port() const { return m_server.serverPort(); }
    // Connections accepted so far.
    int accepted() const { return m_accepted; }

private:
    void play(QPointer<QTcpSocket> peer, std::size_t next);

    QTcpServer m_server;
    std::vector<QByteArray> m_pieces;
    Then m_then;
    std::chrono::milliseconds m_interval;
    int m_accepted = 0;
};

// A server in a child process of its own that answers one connection with a daytime line and
// then sends as fast as the connection takes it, until the client goes: a flood whose cost falls
// on the client alone, not on this process.
class FloodServer {
public:
    FloodServer();
    ~FloodServer();
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    // 0 when the server could not be started.
    quint16 port() const { return m_port; }

private:
    quint16 m_port = 0;
    pid_t m_child = -1;
};

} // namespace horvane
