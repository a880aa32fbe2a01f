#include "platform/qt/dbus/DBusCommandTransport.h"

#include "files/FolderBusName.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>

#include <algorithm>
#include <malloc.h>
#include <optional>

namespace horvane {

namespace {

constexpr const char* applicationInterface = "org.freedesktop.Application";

// A program that holds the name answers at once, from its event loop; one that has not answered
// in this time is stuck (or stopped), and the start ends rather than hang.
constexpr int answerTimeoutMs = 5000;

constexpr const char* endingError = "io.github.horvane.horvane.Error.Ending";

// A command line holds a few options of a dozen letters each; anything much larger is no
// command line of this program, and is refused without being copied or echoed back.
constexpr qsizetype mostArguments = 16;
constexpr qsizetype longestArgument = 64;

bool fits(const QString& argument) {
    return argument.size() <= longestArgument;
}

std::optional<std::vector<std::string>> commandLineOf(const QStringList& list) {
    if (list.size() > mostArguments || !std::all_of(list.begin(), list.end(), fits)) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    for (const QString& item : list) {
        strings.push_back(item.toStdString());
    }
    return strings;
}

} // namespace

DBusCommandTransport::DBusCommandTransport(std::string menuFolder)
    : m_menuFolder(std::move(menuFolder)) {}

DBusCommandTransport::~DBusCommandTransport() {
    withdraw();
    if (m_objectRegistered) {
        QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(objectPath));
    }
}

QString DBusCommandTransport::serviceName(const std::string& folder,
                                          const std::string& menuFolder) {
    return QString::fromStdString(FolderBusName::of(folder, menuFolder));
}

CommandTransport::Reply DBusCommandTransport::send(const std::string& folder,
                                                   const std::vector<ProgramCommand>& commands,
                                                   long lockHolder) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return {Delivery::NoBus, 0};
    }
    QDBusConnectionInterface* daemon = bus.interface();
    const QDBusReply<QString> owner = daemon->serviceOwner(serviceName(folder, m_menuFolder));
    if (!owner.isValid()) {
        return {Delivery::NoServer, 0};
    }
    // Any process of the user may own a name first; the command line goes only to the one that
    // holds the folder, and to it by its own connection's name, which no one can take over
    // between this question and the call.
    const QDBusReply<uint> ownerPid = daemon->servicePid(owner.value());
    const long pid = ownerPid.isValid() ? static_cast<long>(ownerPid.value()) : 0;
    if (pid <= 0 || pid != lockHolder) {
        return {Delivery::Stranger, 0, pid};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        owner.value(), QString::fromLatin1(objectPath), QString::fromLatin1(commandLineInterface),
        QStringLiteral("Run"));
    QStringList arguments;
    for (const std::string& argument : CommandMessage::write(commands)) {
        arguments << QString::fromStdString(argument);
    }
    call << arguments;
    // Nothing is started for the name: a start that finds no program serves the folder itself.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
        return {Delivery::Answered, reply.arguments().constFirst().toInt()};
    }
    // A program that ends while the call is on its way leaves without an answer; one that has
    // begun to end says so.
    if (reply.errorName() == QLatin1String(endingError) ||
        !daemon->isServiceRegistered(owner.value()).value()) {
        return {Delivery::Ending, 0};
    }
    return {Delivery::NoAnswer, 0};
}

CommandTransport::Serving DBusCommandTransport::serve(const std::string& folder,
                                                      CommandAnswerer answer) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Serving::NoBus;
    }
    m_answer = std::move(answer);
    // The object is there before the name, so that a call to the name always finds it.
    // A folder served again (put back after it went) offers itself anew on the object it has.
    if (!m_objectRegistered) {
        m_objectRegistered = bus.registerVirtualObject(QString::fromLatin1(objectPath), this);
    }
    // Another process may own the name already (one that took it first, or a program on its
    // way out): this one waits in the bus's queue for the name and owns it as soon as that one
    // lets go, without asking again.
    const QString name = serviceName(folder, m_menuFolder);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered =
        bus.interface()->registerService(name, QDBusConnectionInterface::QueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    m_servedName = name;
    return registered.isValid() && registered.value() == QDBusConnectionInterface::ServiceRegistered
               ? Serving::Serving
               : Serving::Waiting;
}

void DBusCommandTransport::withdraw() {
    if (m_servedName.isEmpty()) {
        return;
    }
    QDBusConnection::sessionBus().interface()->unregisterService(m_servedName);
    m_servedName.clear();
}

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

bool DBusCommandTransport::handleMessage(const QDBusMessage& message,
                                         const QDBusConnection& connection) {
    const QString interface = message.interface();
    const QString member = message.member();
    const QString signature = message.signature();
    // Activate and Open hand over no command: they only bring the program to the front.
    HandedCommands commands{std::vector<ProgramCommand>{}};
    bool statusReply = false;
    // Qt leaves the introspection of a virtual object's own path to the object.
    if (interface == QLatin1String("org.freedesktop.DBus.Introspectable") &&
        member == QLatin1String("Introspect")) {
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
    bool fitting = true;
    if (interface == QLatin1String(commandLineInterface) && member == QLatin1String("Run") &&
        signature == QLatin1String("as")) {
        const std::optional<std::vector<std::string>> handed =
            commandLineOf(message.arguments().constFirst().toStringList());
        fitting = handed.has_value();
        if (fitting) {
            commands = CommandMessage::read(*handed);
        }
        statusReply = true;
    } else if (interface == QLatin1String(applicationInterface) &&
               ((member == QLatin1String("Activate") && signature == QLatin1String("a{sv}")) ||
                (member == QLatin1String("Open") && signature == QLatin1String("asa{sv}")))) {
        // The clock opens no files: Open only brings it to the front, as Activate does.
    } else if (interface == QLatin1String(applicationInterface) &&
               member == QLatin1String("ActivateAction") &&
               signature == QLatin1String("sava{sv}")) {
        // An action is one command, named as its option without the dashes; anything the program
        // does not know is refused below.
        const QString action = message.arguments().constFirst().toString();
        fitting = fits(action);
        if (fitting) {
            const std::optional<ProgramCommand> command =
                CommandMessage::fromActionName(action.toStdString());
            commands = command ? HandedCommands{{*command}} : std::nullopt;
        }
    } else {
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("No method %1.%2 with arguments (%3) here.")
                                         .arg(interface, member, signature)));
        return true;
    }
    if (!fitting) {
        connection.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            QStringLiteral("No such action or command line here: too long.")));
        // The bus library and Qt have read the whole message already; the memory it took goes
        // back to the system once the message is gone, rather than stay with the clock.
        QTimer::singleShot(0, [] { ::malloc_trim(0); });
        return true;
    }
    CommandAnswer answer = m_answer ? m_answer(commands) : CommandAnswer{1, {}};
    if (answer.ending) {
        connection.send(message.createErrorReply(
            QString::fromLatin1(endingError),
            QStringLiteral("The program serving this folder is ending and takes no more "
                           "commands; start it again once it has ended.")));
    } else if (statusReply) {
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
        QTimer::singleShot(0, this, std::move(answer.then));
    }
    return true;
}

} // namespace horvane
