#include "timesync/DaytimeQuery.h"

// The daytime query over real TCP on loopback: QtTcpClient under the query,
// against xinetd's own daytime and chargen services and against small servers of the test
// (silent, trickling). The clock and the message boxes are recorded in memory; the one query
// that reaches the machine's clock runs in a child process without the right to set it.

#include "LoopbackServers.h"
#include "PeerPlatform.h"
#include "UnprivilegedQuery.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace horvane {
namespace {

using std::chrono::milliseconds;

// The resident memory of this process in KiB, as the kernel counts it.
long residentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

class DaytimePeerTest : public ::testing::Test {
protected:
    explicit DaytimePeerTest(TcpDeadlines deadlines = {})
        : platform(std::make_unique<PeerPlatform>(deadlines)) {
        settings.server = "127.0.0.1";
    }

    void setMode(int setDate, int setTime) {
        settings.setDate = static_cast<std::int16_t>(setDate);
        settings.setTime = static_cast<std::int16_t>(setTime);
    }

    // Runs a query to port and the event loop until the server's close, the error event or
    // a data error ends it, at most limit (generous, for a loaded machine). Returns how it ended.
    std::string query(quint16 port, milliseconds limit = milliseconds(30'000)) {
        settings.port = std::to_string(port);
        QEventLoop loop;
        std::string ended = "timeout";
        TcpClient& socket = platform->socket;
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
        const auto shown = platform->onMessage;
        platform->onMessage = [&](const std::string& title) {
            if (shown) {
                shown(title);
            }
            if (title == "NTP Data Error!") {
                ended = "data error";
                loop.quit();
            }
        };
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        ntp.start(settings);
        loop.exec();
        socket.onClose = close;
        socket.onError = error;
        platform->onMessage = shown;
        return ended;
    }

    std::unique_ptr<PeerPlatform> platform;
    TimeServerSettings settings;
    DaytimeQuery ntp{platform->socket, *platform, *platform};
};

std::string startXinetd(XinetdService& xinetd) {
    if (!QFileInfo::exists(XinetdService::binary)) {
        return "xinetd is needed for this test: apt-get install xinetd";
    }
    return xinetd.start();
}

TEST_F(DaytimePeerTest, XinetdDaytimeIsReportedAsReceivedAndSetsTheClock) {
    XinetdService xinetd("daytime");
    ASSERT_EQ(startXinetd(xinetd), "");

    setMode(0, 0);
    EXPECT_EQ(query(xinetd.port), "close");
    ASSERT_EQ(platform->messages.size(), 1u);
    const Shown& report = platform->messages.front();
    EXPECT_EQ(report.title, "Report...");
    EXPECT_EQ(report.icon, MessageIcon::Information);
    // xinetd writes "13 DEC 2026 08:06:08 UTC": day, month, year, time, zone.
    const QRegularExpression line(R"(^The NTP Server Date & Time is:\r\n\r\n)"
                                  R"(\d\d [A-Z]{3} \d{4} \d\d:\d\d:\d\d \S{1,5}$)");
    EXPECT_TRUE(line.match(QString::fromStdString(report.text)).hasMatch()) << report.text;

    // Its layout sets the clock; this platform's zone is UTC, so the clock becomes UTC now.
    if (!report.text.ends_with(" UTC")) {
        GTEST_SKIP() << "xinetd here writes its local zone by name: " << report.text;
    }
    setMode(1, 1);
    settings.maximumDelta = "0";
    platform->messages.clear();
    EXPECT_EQ(query(xinetd.port), "close");
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages.front().text, "Time was successfully set!");
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const LocalDateTime& set = platform->clock;
    const long long apart =
        secondsSince1970({set.year, set.month, set.day}, {set.hour, set.minute, set.second}) -
        secondsSince1970({utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday},
                         {utc.tm_hour, utc.tm_min, utc.tm_sec});
    EXPECT_LE(std::abs(apart), 5) << "set " << set.year << "-" << set.month << "-" << set.day << " "
                                  << set.hour << ":" << set.minute << ":" << set.second;
}

// The set mode as a user without the right to set the clock runs it: the reply from xinetd
// is read, and the system's refusal names the missing right.
TEST_F(DaytimePeerTest, WithoutTheRightToSetTheClockTheUserIsToldSo) {
    XinetdService xinetd("daytime");
    ASSERT_EQ(startXinetd(xinetd), "");
    EXPECT_EQ(unprivilegedQuery(xinetd.port),
              "NTP Data Error!: The system refused to set the clock. Run Horvane with the right "
              "to set the system time (for example CAP_SYS_TIME).\n");
}

// chargen sends without end. The query reports its first line, the memory stays where it
// was, the clock's timer fires every second, and the query ends within 10 s of the reply,
// also while the report's box is held open.
TEST_F(DaytimePeerTest, AnEndlessStreamLeavesMemoryAndTheClockAloneAndEndsIn10Seconds) {
    XinetdService chargen("chargen");
    ASSERT_EQ(startXinetd(chargen), "");
    QtPictureLoader pictures;
    QtTcpClient unused;
    QtPlatform clockTimer(pictures, unused);
    std::vector<qint64> ticks;
    QElapsedTimer elapsed;
    elapsed.start();
    clockTimer.startClockTimer([&] { ticks.push_back(elapsed.elapsed()); });

    // The user reads the report for three seconds while the stream goes on.
    qint64 replyAt = -1;
    platform->onMessage = [&](const std::string& title) {
        if (title == "Report...") {
            replyAt = elapsed.elapsed();
            QTest::qWait(3000);
        }
    };
    setMode(0, 0);
    const long before = residentKiB();
    EXPECT_EQ(query(chargen.port, milliseconds(15'000)), "close");
    const qint64 endedAt = elapsed.elapsed();
    const long after = residentKiB();

    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages.front().title, "Report...");
    // chargen's first line is 72 printable characters in the order of ASCII; the report shows
    // its first 24.
    const std::string head = "The NTP Server Date & Time is:\r\n\r\n";
    const std::string& shown = platform->messages.front().text;
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) {
        printable += c;
    }
    ASSERT_EQ(shown.size(), head.size() + 24) << shown;
    EXPECT_EQ(shown.substr(0, head.size()), head);
    EXPECT_NE((printable + printable).find(shown.substr(head.size())), std::string::npos) << shown;
    ASSERT_GE(replyAt, 0);
    EXPECT_LE(endedAt - replyAt, 10'500);
    EXPECT_LT(after - before, 4 * 1024) << "KiB before " << before << ", after " << after;
    ASSERT_GE(ticks.size(), 2u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i] - ticks[i - 1], 1300) << "tick " << i;
    }
    EXPECT_GE(static_cast<qint64>(ticks.size()), endedAt / 1000 - 1);
}

// CPU time this process has used, in milliseconds.
qint64 processCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<qint64>(used.tv_sec) * 1000 + used.tv_nsec / 1'000'000;
}

// Once the reply is read, what a flooding server goes on sending is no longer read at all: TCP
// holds the server back, and the close wait passes at almost no cost instead of a core's worth
// of reads.
TEST_F(DaytimePeerTest, AnEndlessStreamAfterTheReplyCostsAlmostNoCpu) {
    FloodServer flood;
    ASSERT_NE(flood.port(), 0);
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 replyAt = -1;
    qint64 cpuAtReply = 0;
    platform->onMessage = [&](const std::string&) {
        replyAt = elapsed.elapsed();
        cpuAtReply = processCpuMs();
    };
    setMode(0, 0);
    EXPECT_EQ(query(flood.port(), milliseconds(15'000)), "close");
    const qint64 cpu = processCpuMs() - cpuAtReply;
    const qint64 wall = elapsed.elapsed() - replyAt;

    ASSERT_GE(replyAt, 0);
    EXPECT_GE(wall, 9'000) << "the close wait ran its course";
    EXPECT_LT(cpu * 20, wall) << cpu << " ms of CPU over " << wall << " ms";
}

TEST_F(DaytimePeerTest, ALineInThreeSegmentsSetsTheClock) {
    ScriptedServer server({"Sun Dec 13 07:", "21:22 2026", "\r\n"});
    setMode(1, 1);
    settings.maximumDelta = "0";
    EXPECT_EQ(query(server.port()), "close");
    const LocalDateTime expected{2026, 12, 13, 7, 21, 22, 1};
    EXPECT_EQ(platform->clock, expected);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages.front().text, "Time was successfully set!");
    EXPECT_EQ(platform->messages.front().title, "NTP Success");
}

TEST_F(DaytimePeerTest, NothingListeningIsTheErrorEvent) {
    setMode(1, 1);
    EXPECT_EQ(query(freePort()), "error");
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages.front().title, "NTP Error!");
    EXPECT_EQ(platform->messages.front().icon, MessageIcon::Error);
    EXPECT_FALSE(platform->messages.front().text.empty());
}

TEST_F(DaytimePeerTest, AServerClosingWithoutAWordShowsNothing) {
    ScriptedServer server(std::vector<QByteArray>{});
    setMode(0, 0);
    EXPECT_EQ(query(server.port()), "close");
    EXPECT_TRUE(platform->messages.empty());
}

// The same dialog with deadlines short enough for a test.
class DaytimeDeadlineTest : public DaytimePeerTest {
protected:
    DaytimeDeadlineTest() : DaytimePeerTest({milliseconds(1500), milliseconds(1000)}) {}
};

TEST_F(DaytimeDeadlineTest, ASilentServerIsConnectionTimedOut) {
    ScriptedServer server({}, ScriptedServer::Then::Hold);
    setMode(1, 1);
    EXPECT_EQ(query(server.port()), "error");
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages.front().text, "Connection timed out");
    EXPECT_EQ(platform->messages.front().title, "NTP Error!");
    EXPECT_EQ(platform->messages.front().icon, MessageIcon::Error);
}

// A server that sends its reply a byte a second: a short reply gets through, a long one
// runs into the reply deadline; the clock is set only from a whole reply.
TEST_F(DaytimeDeadlineTest, AServerSendingAByteASecond) {
    const struct {
        const char* reply;
        const char* ended;
        const char* shown;
    } cases[] = {{"1\n", "close", "Report..."},
                 {"13 DEC 2026 10:27:45 UTC\r\n", "error", "NTP Error!"}};
    setMode(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        std::vector<QByteArray> bytes;
        for (const char* p = c.reply; *p; ++p) {
            bytes.emplace_back(1, *p);
        }
        ScriptedServer server(bytes, ScriptedServer::Then::Close, milliseconds(1000));
        platform->messages.clear();
        EXPECT_EQ(query(server.port()), c.ended);
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages.front().title, c.shown);
    }
}

// A server that answers and then keeps the connection open: the query is over after the
// close wait, with the success notice as if the server had closed.
TEST_F(DaytimeDeadlineTest, AServerThatNeverClosesIsClosedAfterTheReply) {
    ScriptedServer server({"Sun Dec 13 07:21:22 2026\r\n"}, ScriptedServer::Then::Hold);
    setMode(1, 1);
    settings.maximumDelta = "0";
    EXPECT_EQ(query(server.port()), "close");
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages.front().text, "Time was successfully set!");
}

} // namespace
} // namespace horvane
