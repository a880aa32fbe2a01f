#pragma once

#include "files/FolderBusName.h"
#include "ports/CommandTransport.h"

#include <QDBusVirtualObject>

#include <memory>
#include <string>

namespace horvane {

// The program's commands over the session bus. The program serving a folder owns a name for it
// and exports, at one object path, the desktop's org.freedesktop.Application (Activate, Open,
// ActivateAction) and the program's own CommandLine interface, whose Run takes a command line
// and answers its status; a start sends its commands to Run as their command line. The folder the
// menu entry runs in is served under the application ID, any other under a name made from the
// folder's identity (FolderBusName). It turns the bus's forms (a command line, an action name)
// into the commands and back, and carries nothing out: the answerer it is given does.
class DBusCommandTransport : public QDBusVirtualObject, public CommandTransport {
    Q_OBJECT
public:
    static constexpr const char* applicationId = FolderBusName::applicationId;
    static constexpr const char* objectPath = "/io/github/horvane/horvane";
    static constexpr const char* commandLineInterface = "io.github.horvane.horvane.CommandLine";

    // menuFolder is the folder the menu entry runs in.
    explicit DBusCommandTransport(std::string menuFolder);
    ~DBusCommandTransport() override;

    Reply send(const std::string& folder, const std::vector<ProgramCommand>& commands,
               long lockHolder) override;
    Serving serve(const std::string& folder, CommandAnswerer answer) override;
    void withdraw() override;

    // The bus name of the program serving a folder (FolderBusName).
    static QString serviceName(const std::string& folder, const std::string& menuFolder);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    std::string m_menuFolder;
    CommandAnswerer m_answer;
    QString m_servedName; // owned, or waited for in the bus's queue
    bool m_objectRegistered = false;
};

} // namespace horvane
