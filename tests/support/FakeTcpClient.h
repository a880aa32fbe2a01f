#pragma once

#include "net/ReplyBuffer.h"
#include "ports/TcpClient.h"

#include <string>
#include <vector>

namespace horvane {

// A socket whose events the test raises by hand and whose calls it records.
// What arrives goes through the program's own reply buffer, as on a real socket.
class FakeTcpClient : public TcpClient {
public:
    void close() override {
        calls.push_back("close");
        open = false;
        pending.reset();
    }
    void replyTaken() override {
        calls.push_back("reply taken");
        pending.dropFromNowOn();
    }
    bool setRemoteHost(const std::string& host) override {
        calls.push_back("host " + host);
        remoteHost = host;
        return !failHost;
    }
    bool setRemotePort(long long port) override {
        calls.push_back("port " + std::to_string(port));
        remotePort = port;
        return !failPort && port >= 0 && port <= 65535;
    }
    bool connect() override {
        calls.push_back("connect");
        if (failConnect) {
            return false;
        }
        open = true;
        pending.reset();
        return true;
    }
    std::string readAll() override { return pending.take(); }
    // Test side: the server sends data, closes, or the connection fails. Data
    // that is all dropped raises no event, as on a real socket.
    void arrive(const std::string& data) {
        if (pending.keep(data) && onDataArrival) {
            onDataArrival();
        }
    }
    void serverCloses() {
        if (onClose) {
            onClose();
        }
    }
    void fail(const std::string& description) {
        if (onError) {
            onError(description);
        }
    }

    std::vector<std::string> calls;
    std::string remoteHost;
    long long remotePort = 0;
    ReplyBuffer pending;
    bool open = false;
    bool failHost = false;
    bool failPort = false;
    bool failConnect = false;
};

} // namespace horvane
