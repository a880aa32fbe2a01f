#include "platform/qt/net/QtTcpClient.h"

// The TCP client alone over real TCP on loopback: its events, their order, and the bounds it
// keeps whatever the peer does.

#include "LoopbackServers.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace horvane {
namespace {

using std::chrono::milliseconds;

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The lines of a file, each as its words without comments.
std::vector<std::vector<std::string>> linesOf(const char* path) {
    std::ifstream file(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(wordsOf(line));
    }
    return lines;
}

// Whether the C library looks up host name (localhost or one under .invalid) without sending
// anything beyond this machine: /etc/hosts has it, or every source asked before is local.
bool lookupStaysLocal(const std::string& name) {
    std::vector<std::string> sources{"dns", "files"};
    for (const auto& words : linesOf("/etc/nsswitch.conf")) {
        if (!words.empty() && words.front() == "hosts:") {
            sources.assign(words.begin() + 1, words.end());
        }
    }
    for (const std::string& source : sources) {
        if (source == "files") {
            for (const auto& words : linesOf("/etc/hosts")) {
                if (words.size() > 1 &&
                    std::find(words.begin() + 1, words.end(), name) != words.end()) {
                    return true;
                }
            }
        } else if (source == "dns") {
            for (const auto& words : linesOf("/etc/resolv.conf")) {
                if (words.size() > 1 && words[0] == "nameserver" && words[1] != "::1" &&
                    words[1].rfind("127.", 0) != 0) {
                    return false;
                }
            }
        } else if (source == "resolve") {
            return true; // systemd-resolved answers both itself
        } else if (source == "myhostname") {
            if (name == "localhost") {
                return true;
            }
        } else if (source.front() != '[' && source.find("_minimal") == std::string::npos) {
            // Any other source may ask the network; mdns4_minimal and the like ask only
            // about names under .local.
            return false;
        }
    }
    return true;
}

// A client's events as text: "data " and what readAll gave (one arrival after another
// joined), "close", or the error's description; one raised inside connect() is marked so.
struct EventLog {
    explicit EventLog(QtTcpClient& client) : socket(client) {
        socket.onDataArrival = [this] { note("data " + socket.readAll()); };
        socket.onClose = [this] {
            note("close");
            ended = true;
        };
        socket.onError = [this](const std::string& description) {
            note(description);
            ended = true;
        };
    }

    bool connect(const std::string& host, quint16 port) {
        connecting = true;
        const bool started =
            socket.setRemoteHost(host) && socket.setRemotePort(port) && socket.connect();
        connecting = false;
        return started;
    }

    // Runs the event loop until the close or error event. Loopback answers within milliseconds;
    // the 30 s are for a loaded machine, and only a failing test waits that long.
    void waitForEnd() {
        (void)QTest::qWaitFor([this] { return ended; }, 30'000);
    }

    void note(const std::string& event) {
        if (connecting) {
            events.push_back("inside connect: " + event);
        } else if (event.rfind("data ", 0) == 0 && !events.empty() &&
                   events.back().rfind("data ", 0) == 0) {
            events.back() += event.substr(5);
        } else {
            events.push_back(event);
        }
    }

    QtTcpClient& socket;
    std::vector<std::string> events;
    bool connecting = false;
    bool ended = false;
};

TEST(QtTcpClientTest, RefusesWhatCannotBeConnectedAtOnce) {
    QtTcpClient socket;
    EXPECT_FALSE(socket.setRemoteHost(""));
    EXPECT_FALSE(socket.connect());
    EXPECT_TRUE(socket.setRemoteHost("127.0.0.1"));
    for (const long long port : {0LL, -1LL, 65536LL, 70000LL}) {
        EXPECT_FALSE(socket.setRemotePort(port)) << port;
    }
    EXPECT_TRUE(socket.setRemotePort(65535));
}

TEST(QtTcpClientTest, CloseRaisesNoEventEvenFromInsideOne) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket* peer = server.nextPendingConnection();
        peer->write("Sun Dec 13 07:21:22 2026\r\n");
        peer->flush();
    });
    QtTcpClient socket;
    std::vector<std::string> events;
    socket.onDataArrival = [&] {
        events.push_back("data " + socket.readAll());
        socket.close();
    };
    socket.onClose = [&] { events.push_back("close"); };
    socket.onError = [&](const std::string& description) { events.push_back(description); };
    ASSERT_TRUE(socket.setRemoteHost("127.0.0.1"));
    ASSERT_TRUE(socket.setRemotePort(server.serverPort()));
    ASSERT_TRUE(socket.connect());
    // The reply first, however long a loaded machine takes; then time for a wrong close event.
    (void)QTest::qWaitFor([&] { return !events.empty(); }, 30'000);
    QTest::qWait(300);
    EXPECT_EQ(events, std::vector<std::string>{"data Sun Dec 13 07:21:22 2026\r\n"});
}

const std::string daytimeLine = "Sun Dec 13 07:21:22 2026\r\n";

TEST(QtTcpClientTest, EachAttemptEndsInOneEventAfterConnectReturns) {
    enum class Server { Line, LineThenReset, None };
    const struct {
        const char* name;
        std::string host;
        Server server;
        std::vector<std::string> events;
    } attempts[] = {
        {"a host name", "localhost", Server::Line, {"data " + daytimeLine, "close"}},
        {"a reset after the line",
         "127.0.0.1",
         Server::LineThenReset,
         {"data " + daytimeLine, "close"}},
        {"nothing listening", "127.0.0.1", Server::None, {"Connection refused"}},
    };
    std::vector<std::string> skipped;
    for (const auto& attempt : attempts) {
        if (QHostAddress(QString::fromStdString(attempt.host)).isNull() &&
            !lookupStaysLocal(attempt.host)) {
            skipped.push_back(attempt.name);
            continue;
        }
        std::optional<ScriptedServer> server;
        if (attempt.server != Server::None) {
            server.emplace(std::vector<QByteArray>{QByteArray::fromStdString(daytimeLine)},
                           attempt.server == Server::LineThenReset ? ScriptedServer::Then::Reset
                                                                   : ScriptedServer::Then::Close);
        }
        QtTcpClient socket;
        EventLog log(socket);
        ASSERT_TRUE(log.connect(attempt.host, server ? server->port() : freePort()))
            << attempt.name;
        log.waitForEnd();
        EXPECT_EQ(log.events, attempt.events) << attempt.name;
    }
    if (!skipped.empty()) {
        GTEST_SKIP() << "the resolver here would ask the network about: " << skipped.front();
    }
}

TEST(QtTcpClientTest, AnUnknownHostIsTheErrorEventAfterConnectReturns) {
    const std::string host = "no-such-host.invalid";
    if (!lookupStaysLocal(host)) {
        GTEST_SKIP() << "the resolver here would ask the network about " << host;
    }
    QtTcpClient socket;
    EventLog log(socket);
    ASSERT_TRUE(log.connect(host, 13));
    log.waitForEnd();
    EXPECT_EQ(log.events, std::vector<std::string>{"Host not found"});
}

TEST(QtTcpClientTest, CloseDuringTheLookupDropsItsResult) {
    if (!lookupStaysLocal("localhost")) {
        GTEST_SKIP() << "the resolver here would ask the network about localhost";
    }
    ScriptedServer server({QByteArray::fromStdString(daytimeLine)});
    QtTcpClient socket;
    EventLog log(socket);
    ASSERT_TRUE(log.connect("localhost", server.port()));
    socket.close();
    QTest::qWait(300);
    EXPECT_EQ(log.events, std::vector<std::string>{});

    // The first lookup's answer, the server's address, must not become the second's.
    ASSERT_TRUE(log.connect("localhost", server.port()));
    socket.close();
    ASSERT_TRUE(log.connect("localhost", freePort()));
    log.waitForEnd();
    QTest::qWait(100);
    EXPECT_EQ(log.events, std::vector<std::string>{"Connection refused"});
}

TEST(QtTcpClientTest, AHandlerRunningTheEventLoopHearsOfTheCloseOnlyAfterItReturns) {
    ScriptedServer server({QByteArray::fromStdString(daytimeLine)});
    QtTcpClient socket;
    EventLog log(socket);
    socket.onDataArrival = [&] {
        log.note("data " + socket.readAll());
        QTest::qWait(300); // as a message box does; the server closes meanwhile
        log.note("handler returns");
    };
    ASSERT_TRUE(log.connect("127.0.0.1", server.port()));
    log.waitForEnd();
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"data " + daytimeLine, "handler returns", "close"}));
}

// A peer that sends a megabyte at once: every read gives at most the few hundred bytes kept,
// however much the peer sent, and a connection whose reply never comes ends at its deadline.
TEST(QtTcpClientTest, AFloodIsKeptToAFewHundredBytesUntilTheReplyDeadline) {
    ScriptedServer server({QByteArray(1 << 20, 'x')}, ScriptedServer::Then::Hold);
    QtTcpClient socket(nullptr, {milliseconds(800), milliseconds(10'000)});
    EventLog log(socket);
    std::size_t largest = 0;
    int arrivals = 0;
    socket.onDataArrival = [&] {
        ++arrivals;
        largest = std::max(largest, socket.readAll().size());
    };
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(log.connect("127.0.0.1", server.port()));
    log.waitForEnd();
    EXPECT_GT(arrivals, 0);
    EXPECT_LE(largest, QtTcpClient::maxKeptBytes);
    EXPECT_EQ(log.events, std::vector<std::string>{"Connection timed out"});
    EXPECT_GE(elapsed.elapsed(), 700);
}

TEST(QtTcpClientTest, ASilentPeerEndsInConnectionTimedOut) {
    ScriptedServer server({}, ScriptedServer::Then::Hold);
    QtTcpClient socket(nullptr, {milliseconds(300), milliseconds(10'000)});
    EventLog log(socket);
    ASSERT_TRUE(log.connect("127.0.0.1", server.port()));
    log.waitForEnd();
    EXPECT_EQ(server.accepted(), 1);
    EXPECT_EQ(log.events, std::vector<std::string>{"Connection timed out"});
}

// After the reply is taken nothing more reaches the program, and a peer that does not close
// is closed for it, which ends as the close event.
TEST(QtTcpClientTest, AfterTheReplyNothingIsKeptAndTheCloseWaitEndsIt) {
    const struct {
        const char* name;
        ScriptedServer::Then then;
    } peers[] = {{"a peer that closes", ScriptedServer::Then::Close},
                 {"a peer that stays open", ScriptedServer::Then::Hold}};
    for (const auto& peer : peers) {
        SCOPED_TRACE(peer.name);
        ScriptedServer server({QByteArray::fromStdString(daytimeLine), "more", "and more"},
                              peer.then);
        QtTcpClient socket(nullptr, {milliseconds(10'000), milliseconds(400)});
        EventLog log(socket);
        socket.onDataArrival = [&] {
            log.note("data " + socket.readAll());
            socket.replyTaken();
        };
        ASSERT_TRUE(log.connect("127.0.0.1", server.port()));
        log.waitForEnd();
        EXPECT_EQ(log.events, (std::vector<std::string>{"data " + daytimeLine, "close"}));
    }
}

// The reply deadline covers the whole reply: a peer that trickles cannot hold the query open.
TEST(QtTcpClientTest, ATrickleDoesNotPutOffTheReplyDeadline) {
    std::vector<QByteArray> bytes;
    for (const char c : daytimeLine) {
        bytes.emplace_back(1, c);
    }
    ScriptedServer server(bytes, ScriptedServer::Then::Close, milliseconds(200));
    QtTcpClient socket(nullptr, {milliseconds(700), milliseconds(10'000)});
    EventLog log(socket);
    ASSERT_TRUE(log.connect("127.0.0.1", server.port()));
    log.waitForEnd();
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events.back(), "Connection timed out");
    EXPECT_EQ(log.events.front().substr(0, 8), "data Sun");
}

} // namespace
} // namespace horvane
