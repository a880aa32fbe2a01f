#include "platform/qt/QtTcpClient.h"

#include <QSignalBlocker>
#include <QTimer>

namespace horvane {

QtTcpClient::QtTcpClient(QObject* parent) : QObject(parent) {
    QObject::connect(&m_socket, &QTcpSocket::connected, this, &QtTcpClient::handleConnected);
    QObject::connect(&m_socket, &QTcpSocket::readyRead, this, &QtTcpClient::handleReadyRead);
    QObject::connect(&m_socket, &QTcpSocket::disconnected, this, &QtTcpClient::handleDisconnected);
    QObject::connect(&m_socket, &QTcpSocket::errorOccurred, this, &QtTcpClient::handleError);
}

QtTcpClient::~QtTcpClient() {
    // The socket dies after this body; it must not call back into a half-gone client.
    QObject::disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
}

void QtTcpClient::close() {
    ++m_generation;
    m_connected = false;
    // Aborting a connected socket emits disconnected; a close asked for is no
    // close event.
    const QSignalBlocker quiet(m_socket);
    m_socket.abort();
}

bool QtTcpClient::setRemoteHost(const std::string& host) {
    if (host.empty()) {
        return false;
    }
    m_host = QString::fromStdString(host);
    return true;
}

bool QtTcpClient::setRemotePort(long long port) {
    if (port < 1 || port > 65535) {
        return false;
    }
    m_port = static_cast<quint16>(port);
    return true;
}

bool QtTcpClient::connect() {
    if (m_host.isEmpty() || m_port == 0 || m_socket.state() != QAbstractSocket::UnconnectedState) {
        return false;
    }
    ++m_generation;
    m_connected = false;
    m_startError.reset();
    // An address that refuses at once makes Qt report it inside connectToHost;
    // the caller expects connect() to return first and the error to follow.
    m_starting = true;
    m_socket.connectToHost(m_host, m_port);
    m_starting = false;
    if (m_startError) {
        QTimer::singleShot(0, this, [this, generation = m_generation, text = *m_startError] {
            if (generation == m_generation) {
                reportError(text);
            }
        });
    }
    return true;
}

std::string QtTcpClient::readAll() {
    return m_socket.readAll().toStdString();
}

void QtTcpClient::handleConnected() {
    m_connected = true;
}

void QtTcpClient::handleReadyRead() {
    if (onDataArrival) {
        onDataArrival();
    }
}

void QtTcpClient::handleDisconnected() {
    if (!m_connected) {
        return;
    }
    m_connected = false;
    const unsigned generation = m_generation;
    // Data that came with the close and has not been announced goes first.
    if (m_socket.bytesAvailable() > 0 && onDataArrival) {
        onDataArrival();
    }
    if (generation == m_generation && onClose) {
        onClose();
    }
}

void QtTcpClient::handleError(QAbstractSocket::SocketError error) {
    if (m_starting) {
        m_startError = m_socket.errorString();
        return;
    }
    // The server's orderly close (or reset) after a connection is the close
    // event, which disconnected delivers.
    if (error == QAbstractSocket::RemoteHostClosedError && m_connected) {
        return;
    }
    reportError(m_socket.errorString());
}

void QtTcpClient::reportError(const QString& description) {
    // After an error the attempt is over: no close event follows it.
    m_connected = false;
    if (onError) {
        onError(description.toStdString());
    }
}

} // namespace horvane
