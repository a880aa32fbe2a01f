/*
 * Carries a command line from a second start of the program to the instance already serving a
 * folder, over the D-Bus session bus. serve first registers this object as a virtual object at
 * objectPath, then claims a bus name derived from the folder. send calls Run on that name and
 * turns the reply or error into a Delivery. Incoming calls reach handleMessage, which turns Run,
 * Activate, Open or ActivateAction into a command line and passes it to the answerer stored by
 * serve. It then replies and queues the answer's follow-up on the event loop.
 */
#include "platform/qt/DBusCommandTransport.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QTimer>

namespace horvane {

namespace {

constexpr const char* applicationInterface = "org.freedesktop.Application";

// A program that holds the name answers at once, from its event loop; one that has not answered
// in this time is stuck (or stopped), and the start ends rather than hang.
constexpr int answerTimeoutMs = 5000;

// Resolves symlinks and "..", so that two spellings of one folder give one bus name.
// canonicalFilePath is empty for a path that does not exist; the absolute path is used then, so a
// missing folder still maps to a stable name.
QString canonical(const std::string& folder) {
    const QString path = QString::fromStdString(folder);
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

std::vector<std::string> toStrings(const QStringList& list) {
    std::vector<std::string> strings;
    for (const QString& item : list) {
        strings.push_back(item.toStdString());
    }
    return strings;
}

} // namespace

DBusCommandTransport::DBusCommandTransport(std::string menuFolder)
    : m_menuFolder(std::move(menuFolder)) {}

// Only a successful serve sets m_servedName, so an instance that only sent, or whose serve failed,
// releases nothing.
DBusCommandTransport::~DBusCommandTransport() {
    if (!m_servedName.isEmpty()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(m_servedName);
        bus.unregisterObject(QString::fromLatin1(objectPath));
    }
}

// The menu folder gets the bare applicationId; any other folder gets the first 16 hex digits of
// the SHA-256 of its canonical UTF-8 path. Hex digits are valid in a bus name, and the Folder_
// prefix keeps the element from starting with a digit. The same folder always yields the same
// name.
QString DBusCommandTransport::serviceName(const std::string& folder,
                                          const std::string& menuFolder) {
    const QString path = canonical(folder);
    if (path == canonical(menuFolder)) {
        return QString::fromLatin1(applicationId);
    }
    const QByteArray digest =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1.Folder_%2")
        .arg(QString::fromLatin1(applicationId), QString::fromLatin1(digest));
}

CommandTransport::Reply DBusCommandTransport::send(const std::string& folder,
                                                   const std::vector<std::string>& commandLine) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return {Delivery::NoBus, 0};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName(folder, m_menuFolder), QString::fromLatin1(objectPath),
        QString::fromLatin1(commandLineInterface), QStringLiteral("Run"));
    QStringList arguments;
    for (const std::string& argument : commandLine) {
        arguments << QString::fromStdString(argument);
    }
    call << arguments;
    // Nothing is started for the name: a start that finds no program serves the folder itself.
    call.setAutoStartService(false);
    // A call with no answer within answerTimeoutMs comes back as an error reply, and so ends as
    // NoAnswer below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerTimeoutMs);
    // A Run reply carries exactly one status; a reply of any other shape counts as no answer
    // rather than a guessed status.
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
        return {Delivery::Answered, reply.arguments().constFirst().toInt()};
    }
    const QString error = reply.errorName();
    // With autostart off, these two errors mean nobody owns the name, so the caller may serve the
    // folder itself. Any other error, a timeout included, is NoAnswer.
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return {Delivery::NoServer, 0};
    }
    return {Delivery::NoAnswer, 0};
}

CommandTransport::Serving DBusCommandTransport::serve(const std::string& folder,
                                                      CommandAnswerer answer) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Serving::NoBus;
    }
    // The answerer is stored before anything is registered, since calls can arrive as soon as the
    // name is owned.
    m_answer = std::move(answer);
    // The object is there before the name, so that a call to the name always finds it.
    if (!bus.registerVirtualObject(QString::fromLatin1(objectPath), this)) {
        return Serving::Taken;
    }
    const QString name = serviceName(folder, m_menuFolder);
    // Fails when another connection already owns the name. The object is withdrawn again, so that
    // a later serve can register it anew.
    if (!bus.registerService(name)) {
        bus.unregisterObject(QString::fromLatin1(objectPath));
        return Serving::Taken;
    }
    m_servedName = name;
    return Serving::Serving;
}

// The path is ignored, so every served path offers the same interfaces. handleMessage checks
// exactly these signatures, so a change here must be matched there.
QString DBusCommandTransport::introspect(const QString&) const {
    return QStringLiteral("<interface name=\"org.freedesktop.Application\">\n"
                          "  <method name=\"Activate\">\n"
                          "    <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
                          "  </method>\n"
                          "  <method name=\"Open\">\n"
                          "    <arg type=\"as\" name=\"uris\" direction=\"in\"/>\n"
                          "    <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
                          "  </method>\n"
                          "  <method name=\"ActivateAction\">\n"
                          "    <arg type=\"s\" name=\"action_name\" direction=\"in\"/>\n"
                          "    <arg type=\"av\" name=\"parameter\" direction=\"in\"/>\n"
                          "    <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
                          "  </method>\n"
                          "</interface>\n"
                          "<interface name=\"io.github.horvane.horvane.CommandLine\">\n"
                          "  <method name=\"Run\">\n"
                          "    <arg type=\"as\" name=\"arguments\" direction=\"in\"/>\n"
                          "    <arg type=\"i\" name=\"status\" direction=\"out\"/>\n"
                          "  </method>\n"
                          "</interface>\n");
}

// Answers every message itself and returns true, so Qt never replies on its behalf. Activate and
// Open pass an empty command line. ActivateAction passes "--" plus the action name: an action
// "quit" gives {"--quit"}, and a non-zero status becomes an InvalidArgs error naming the action.
bool DBusCommandTransport::handleMessage(const QDBusMessage& message,
                                         const QDBusConnection& connection) {
    const QString interface = message.interface();
    const QString member = message.member();
    const QString signature = message.signature();
    std::vector<std::string> commandLine;
    bool statusReply = false;
    // Qt leaves the introspection of a virtual object's own path to the object.
    if (interface == QLatin1String("org.freedesktop.DBus.Introspectable") &&
        member == QLatin1String("Introspect")) {
        // The reply wraps introspect's interfaces in a node, together with the Introspectable
        // interface itself.
        connection.send(message.createReply(
            QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection "
                           "1.0//EN\"\n\"http://www.freedesktop.org/standards/dbus/1.0/"
                           "introspect.dtd\">\n<node>\n"
                           "<interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                           "  <method name=\"Introspect\">\n"
                           "    <arg type=\"s\" name=\"xml_data\" direction=\"out\"/>\n"
                           "  </method>\n"
                           "</interface>\n") +
            introspect(message.path()) + QStringLiteral("</node>\n")));
        return true;
    }
    // Each branch checks the signature first, so constFirst is present and of the expected type
    // before the arguments are read.
    if (interface == QLatin1String(commandLineInterface) && member == QLatin1String("Run") &&
        signature == QLatin1String("as")) {
        commandLine = toStrings(message.arguments().constFirst().toStringList());
        statusReply = true;
    } else if (interface == QLatin1String(applicationInterface) &&
               ((member == QLatin1String("Activate") && signature == QLatin1String("a{sv}")) ||
                (member == QLatin1String("Open") && signature == QLatin1String("asa{sv}")))) {
        // The clock opens no files: Open only brings it to the front, as Activate does.
    } else if (interface == QLatin1String(applicationInterface) &&
               member == QLatin1String("ActivateAction") &&
               signature == QLatin1String("sava{sv}")) {
        // An action is its option; anything the program does not know is refused below.
        commandLine.push_back("--" + message.arguments().constFirst().toString().toStdString());
    } else {
        // A wrong interface, member or signature gets UnknownMethod, naming all three.
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("No method %1.%2 with arguments (%3) here.")
                                         .arg(interface, member, signature)));
        return true;
    }
    // Without an answerer the status is 1 with no follow-up, so Run reports failure and every
    // action is refused.
    CommandAnswer answer = m_answer ? m_answer(commandLine) : CommandAnswer{1, {}};
    if (statusReply) {
        connection.send(message.createReply(answer.status));
    } else if (answer.status != 0) {
        connection.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            QStringLiteral("No action %1 here.").arg(message.arguments().constFirst().toString())));
    } else {
        connection.send(message.createReply());
    }
    // The answer has gone; the commands run from the event loop, so that a dialog they open
    // never keeps the caller waiting.
    if (answer.then) {
        // Runs once the event loop turns, after the reply has been sent. With this as the context,
        // the call is dropped if the transport is destroyed first.
        QTimer::singleShot(0, this, std::move(answer.then));
    }
    return true;
}

} // namespace horvane
