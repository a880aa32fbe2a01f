#include "app/FolderHandOver.h"

#include "app/SettingsHome.h"
#include "platform/qt/dbus/DBusCommandTransport.h"

#include <QCoreApplication>

#include <unistd.h>

namespace horvane {

FolderStart::Outcome FolderHandOver::takeOrHandOver(const std::string& folder,
                                                    const std::vector<ProgramCommand>& commands,
                                                    char** argv) {
    // A free folder is taken without the bus: the program connects to it once its first clock
    // is drawn.
    auto lock = std::make_unique<ServedFolder>(folder);
    if (lock->served()) {
        return {std::move(lock), 0, {}};
    }
    FolderStart::Outcome outcome;
    {
        int qtArgc = 1;
        const QCoreApplication app(qtArgc, argv);
        DBusCommandTransport transport(SettingsHome::accountFolder());
        outcome = FolderStart(transport, folder).run(commands);
    }
    if (outcome.serve()) {
        // The program serving it ended meanwhile, and this start serves the folder. Qt's
        // connection to the session bus outlives the application object it was made under and
        // would take no calls for the next one: the start begins again in a fresh process, which
        // takes the folder without the bus (the lock goes with the exec). If it cannot, it goes
        // on in this one, which then is not reached over the bus.
        ::execv("/proc/self/exe", argv);
    }
    return outcome;
}

} // namespace horvane
