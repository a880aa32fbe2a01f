/*
 * Runs a daytime query against a server on this machine from a child process that cannot set the
 * clock, and reports the messages that query shows. unprivilegedQuery, in the test process, starts
 * this same executable again with unprivilegedQueryOption and a port, first dropping to nobody
 * through setpriv when running as root. In the child, runUnprivilegedQuery refuses to go on while
 * CAP_SYS_TIME is still held. Otherwise it asks for both date and time to be set, waits for a
 * message or ten seconds, and prints each message as "title: text" for the parent to return.
 */
#include "UnprivilegedQuery.h"

#include "PeerPlatform.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "timesync/DaytimeQuery.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

namespace horvane {

namespace {

// The capability's bit in /proc/self/status, as linux/capability.h numbers it.
constexpr int capSysTime = 25;

// Whether this process may set the clock. When in doubt it may.
bool maySetTheClock() {
    // Unreadable status, a missing CapEff line or an unparsable value all answer true, so the
    // child refuses rather than run a query that could set the clock.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return true;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            // mid(7) skips the seven characters of "CapEff:"; the rest is hex, so
            // "0000000002000000" has bit 25 set and answers true.
            const qulonglong effective = line.mid(7).trimmed().toULongLong(&ok, 16);
            return !ok || (effective >> capSysTime & 1U) != 0;
        }
    }
    return true;
}

} // namespace

int runUnprivilegedQuery(const char* port) {
    if (maySetTheClock()) {
        std::printf("refused: this process holds CAP_SYS_TIME\n");
        return 3;
    }
    QtPictureLoader pictures;
    QtTcpClient unused;
    QtPlatform realClock(pictures, unused);
    // The query's messages go to this platform, which keeps them in messages and calls onMessage.
    PeerPlatform platform({}, &realClock);
    DaytimeQuery ntp(platform.socket, platform, platform);
    TimeServerSettings settings;
    settings.server = "127.0.0.1";
    settings.port = port;
    settings.setDate = CheckState::checked;
    settings.setTime = CheckState::checked;
    // The server's time is the machine's own: no maximum stands between it and the setting.
    settings.maximumDelta = std::string("0");
    QEventLoop loop;
    // The loop ends at the first message or after ten seconds, whichever comes first; every
    // message gathered by then is printed.
    platform.onMessage = [&](const std::string&) { loop.quit(); };
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    ntp.start(settings);
    loop.exec();
    for (const Shown& shown : platform.messages) {
        std::printf("%s: %s\n", shown.title.c_str(), shown.text.c_str());
    }
    return 0;
}

std::string unprivilegedQuery(quint16 port) {
    QStringList command{QCoreApplication::applicationFilePath(), unprivilegedQueryOption,
                        QString::number(port)};
    // As root the child runs as nobody with no inheritable capabilities and sys_time dropped from
    // the bounding set; other users run it directly, and it still refuses if it holds the
    // capability.
    if (geteuid() == 0) {
        command = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                              "--inh-caps=-all", "--bounding-set=-sys_time"} +
                  command;
        command.prepend("setpriv");
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // takeFirst leaves only the arguments: the program is setpriv when it was prepended, else this
    // executable.
    child.start(command.takeFirst(), command);
    if (!child.waitForFinished(20'000)) {
        child.kill();
        child.waitForFinished(3000);
        return "the child did not finish: " + child.errorString().toStdString();
    }
    const std::string printed = child.readAllStandardOutput().toStdString();
    // A refusal exits with 3, so it comes back here with the printed reason.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        return "the child failed (" + std::to_string(child.exitCode()) + "): " + printed +
               child.readAllStandardError().toStdString();
    }
    return printed;
}

} // namespace horvane
