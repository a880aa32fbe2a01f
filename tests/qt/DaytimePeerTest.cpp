#include "platform/qt/QtTcpClient.h"

// The daytime query over real TCP on loopback: QtTcpClient under the time server dialog,
// against xinetd's own daytime service and against small servers of the test. The clock and
// the message boxes are recorded in memory; nothing here changes this machine's clock.

#include "timesync/frmNTPSetup.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace horvane {
namespace {

struct Shown {
    std::string text;
    MessageIcon icon;
    std::string title;
};

// The platform of these tests: a real socket, a clock and message boxes in memory, and
// nothing of the window system.
class PeerPlatform : public Platform {
public:
    void createWindow(Form&) override {}
    void destroyWindow(Form&) override {}
    void showWindow(Form&) override {}
    void hideWindow(Form&) override {}
    void showModal(Form&, Form&) override {}
    Rect windowRect(const Form&) const override { return {}; }
    void setWindowRect(Form&, const Rect&) override {}
    Size screenSize() const override { return {1024, 768}; }
    Size measureText(const FontSpec&, const std::string&) const override { return {}; }
    void setStacking(Form&, Stacking) override {}
    bool findDesktopWindow() const override { return false; }
    void paintPicture(Form&, const Picture&) override {}
    void clearDrawing(Form&) override {}
    void showPopupMenu(Form&, Form&) override {}
    void quit() override {}
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override {
        messages.push_back({text, icon, title});
        if (onMessage) {
            onMessage(title);
        }
    }
    void startClockTimer(std::function<void()>) override {}
    LocalDateTime now() const override { return clock; }
    bool setTimeOfDay(int hour, int minute, int second) override {
        clock.hour = hour;
        clock.minute = minute;
        clock.second = second;
        return true;
    }
    bool setDate(int year, int month, int day) override {
        clock.year = year;
        clock.month = month;
        clock.day = day;
        return true;
    }
    std::string weekdayName(int) const override { return {}; }
    std::string monthName(int) const override { return {}; }
    bool chooseColour(Colour&) override { return false; }
    bool chooseFont(FontSpec&) override { return false; }
    bool chooseOpenFile(FileDialogRequest&) override { return false; }
    std::shared_ptr<const Picture> loadPicture(const std::string&) override { return nullptr; }
    std::string currentDirectory() const override { return "/tmp/"; }
    bool startDateTimeTool() override { return false; }
    TcpClient& tcpClient() override { return socket; }

    QtTcpClient socket;
    LocalDateTime clock{2025, 6, 30, 7, 0, 0, 1};
    std::vector<Shown> messages;
    std::function<void(const std::string& title)> onMessage;
};

// A port on loopback where nothing listens (just now).
quint16 freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// xinetd in the foreground serving its built-in daytime service on a free loopback port.
class XinetdDaytime {
public:
    static constexpr const char* binary = "/usr/sbin/xinetd";

    // Empty when the service answers; otherwise what went wrong.
    std::string start() {
        port = freePort();
        if (!dir.isValid() || port == 0) {
            return "no temporary directory or free port";
        }
        const QString log = dir.filePath("xinetd.log");
        QFile conf(dir.filePath("xinetd.conf"));
        if (!conf.open(QIODevice::WriteOnly)) {
            return "cannot write the configuration";
        }
        conf.write(configuration().toUtf8());
        conf.close();
        process.start(binary, {"-dontfork", "-f", conf.fileName(), "-pidfile",
                               dir.filePath("xinetd.pid"), "-filelog", log});
        if (!process.waitForStarted(5000)) {
            return "xinetd did not start: " + process.errorString().toStdString();
        }
        return waitUntilServing(log);
    }

    ~XinetdDaytime() {
        if (process.state() == QProcess::NotRunning) {
            return;
        }
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    quint16 port = 0;

private:
    QString configuration() const {
        const passwd* user = getpwuid(geteuid());
        return QString("defaults\n{\n}\n"
                       "service daytime\n{\n"
                       "    type        = INTERNAL UNLISTED\n"
                       "    id          = daytime-stream\n"
                       "    socket_type = stream\n"
                       "    protocol    = tcp\n"
                       "    wait        = no\n"
                       "    user        = %1\n"
                       "    bind        = 127.0.0.1\n"
                       "    port        = %2\n"
                       "    flags       = REUSE\n"
                       "    disable     = no\n"
                       "}\n")
            .arg(user ? user->pw_name : "root")
            .arg(port);
    }

    std::string waitUntilServing(const QString& log) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            QFile file(log);
            const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (text.contains("Started working: 1 available service")) {
                return {};
            }
            if (process.state() == QProcess::NotRunning || text.contains("Started working: 0")) {
                return "xinetd serves no daytime service; its log:\n" + text.toStdString();
            }
            QTest::qWait(50);
        }
        return "xinetd did not come up within 5 s";
    }

    QTemporaryDir dir;
    QProcess process;
};

// A server of the test that answers each connection with a script of writes, then closes
// (or resets the connection).
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<QByteArray> pieces, bool reset = false)
        : m_pieces(std::move(pieces)), m_reset(reset) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = m_server.nextPendingConnection()) {
                play(peer, 0);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    // One piece now, the next 50 ms later, so that they travel as separate segments.
    void play(QPointer<QTcpSocket> peer, std::size_t next) {
        if (!peer) {
            return;
        }
        if (next == m_pieces.size() && m_reset) {
            const linger now{1, 0};
            setsockopt(static_cast<int>(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now,
                       sizeof now);
            peer->abort();
            return;
        }
        if (next == m_pieces.size()) {
            peer->disconnectFromHost();
            return;
        }
        peer->write(m_pieces[next]);
        peer->flush();
        QTimer::singleShot(50, &m_server, [this, peer, next] { play(peer, next + 1); });
    }

    QTcpServer m_server;
    std::vector<QByteArray> m_pieces;
    bool m_reset;
};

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

    // Runs the event loop until the close or error event, at most 5 s.
    void waitForEnd() {
        (void)QTest::qWaitFor([this] { return ended; }, 5000);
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

class DaytimePeerTest : public ::testing::Test {
protected:
    DaytimePeerTest() { ntp.txtNTPServer.setText("127.0.0.1"); }

    void setMode(int setDate, int setTime) {
        ntp.chkSetDate.setValue(static_cast<std::int16_t>(setDate));
        ntp.chkSetTime.setValue(static_cast<std::int16_t>(setTime));
    }

    // Runs a query to port and the event loop until the server's close, the error event or
    // a data error ends it, at most 5 s. Returns how it ended.
    std::string query(quint16 port) {
        ntp.txtNTPPort.setText(std::to_string(port));
        QEventLoop loop;
        std::string ended = "timeout";
        TcpClient& socket = platform.socket;
        const auto close = socket.onClose;
        const auto error = socket.onError;
        socket.onClose = [&] {
            close();
            ended = "close";
            loop.quit();
        };
        socket.onError = [&](const std::string& description) {
            error(description);
            ended = "error";
            loop.quit();
        };
        platform.onMessage = [&](const std::string& title) {
            if (title == "NTP Data Error!") {
                ended = "data error";
                loop.quit();
            }
        };
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        ntp.getNTPData();
        loop.exec();
        socket.onClose = close;
        socket.onError = error;
        platform.onMessage = nullptr;
        return ended;
    }

    PeerPlatform platform;
    Program program{platform};
    frmNTPSetup ntp{program};
};

TEST_F(DaytimePeerTest, XinetdDaytimeIsReportedAsItsFirst24Characters) {
    ASSERT_TRUE(QFileInfo::exists(XinetdDaytime::binary))
        << "xinetd is needed for this test: apt-get install xinetd";
    XinetdDaytime xinetd;
    const std::string problem = xinetd.start();
    ASSERT_EQ(problem, "");

    setMode(0, 0);
    EXPECT_EQ(query(xinetd.port), "close");
    ASSERT_EQ(platform.messages.size(), 1u);
    const Shown& report = platform.messages.front();
    EXPECT_EQ(report.title, "Report...");
    EXPECT_EQ(report.icon, MessageIcon::Information);
    // xinetd writes "13 DEC 2026 08:06:08 UTC": day, month, year, time, zone.
    const QRegularExpression line(R"(^The NTP Server Date & Time is:\r\n\r\n)"
                                  R"(\d\d [A-Z]{3} \d{4} \d\d:\d\d:\d\d \S{1,4}$)");
    EXPECT_TRUE(line.match(QString::fromStdString(report.text)).hasMatch()) << report.text;

    // That layout is not the one the pieces are cut from: setting refuses it untouched.
    setMode(1, 1);
    platform.messages.clear();
    const LocalDateTime before = platform.clock;
    EXPECT_EQ(query(xinetd.port), "data error");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.front().text, "Invalid incoming data. Check your NTP Port ID.");
    EXPECT_EQ(platform.clock, before);
}

TEST_F(DaytimePeerTest, ALineInThreeSegmentsSetsTheClock) {
    ScriptedServer server({"Sun Dec 13 07:", "21:22 2026", "\r\n"});
    setMode(1, 1);
    EXPECT_EQ(query(server.port()), "close");
    const LocalDateTime expected{2026, 12, 13, 7, 21, 22, 1};
    EXPECT_EQ(platform.clock, expected);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.front().text, "Time was successfully set!");
    EXPECT_EQ(platform.messages.front().title, "NTP Sucess");
}

TEST_F(DaytimePeerTest, NothingListeningIsTheErrorEvent) {
    setMode(1, 1);
    EXPECT_EQ(query(freePort()), "error");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.front().title, "NTP Error!");
    EXPECT_EQ(platform.messages.front().icon, MessageIcon::Error);
    EXPECT_FALSE(platform.messages.front().text.empty());
}

TEST_F(DaytimePeerTest, AServerClosingWithoutAWordShowsNothing) {
    ScriptedServer server(std::vector<QByteArray>{});
    setMode(0, 0);
    EXPECT_EQ(query(server.port()), "close");
    EXPECT_TRUE(platform.messages.empty());
}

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
                           attempt.server == Server::LineThenReset);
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

} // namespace
} // namespace horvane
