#pragma once

#include "platform/Platform.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <optional>

namespace horvane {

// The program's TCP client socket on QTcpSocket. Host names resolve through the
// system resolver; every event reaches the core on the user-interface thread.
// The server's orderly close is the close event, every other failure the error
// event with Qt's description; a failure found while connect() runs is passed
// on through the error event after connect() has returned, never inside it.
// close() ends any connection or attempt silently, also from inside an event.
// It sends nothing, sets no timeout and uses no proxy of its own choosing.
class QtTcpClient : public QObject, public TcpClient {
    Q_OBJECT
public:
    explicit QtTcpClient(QObject* parent = nullptr);
    ~QtTcpClient() override;

    void close() override;
    bool setRemoteHost(const std::string& host) override;
    bool setRemotePort(long long port) override;
    bool connect() override;
    std::string readAll() override;

private:
    void handleConnected();
    void handleReadyRead();
    void handleDisconnected();
    void handleError(QAbstractSocket::SocketError error);
    void reportError(const QString& description);

    QString m_host;
    quint16 m_port = 0;
    // Counts connections and closes, so that an event meant for an earlier
    // connection is dropped.
    unsigned m_generation = 0;
    bool m_connected = false;
    bool m_starting = false;
    std::optional<QString> m_startError;
    QTcpSocket m_socket;
};

} // namespace horvane
