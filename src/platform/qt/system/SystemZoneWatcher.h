#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace horvane {

// Tells its owner as soon as the system's zone file changes, the two ways systems change it: the
// link in its folder replaced by another through a rename (timedatectl, ln -sf), and the file
// rewritten in place. It watches with inotify, so nothing is read between changes; it neither
// reads the zone nor knows what it holds. Where inotify is missing it tells nothing, and the
// zone is taken up when the clock next reads the time.
class SystemZoneWatcher : public QObject {
    Q_OBJECT
public:
    // path is the zone file, /etc/localtime on this system.
    SystemZoneWatcher(std::string path, std::function<void()> changed);
    ~SystemZoneWatcher() override;
    SystemZoneWatcher(const SystemZoneWatcher&) = delete;
    SystemZoneWatcher& operator=(const SystemZoneWatcher&) = delete;

    bool watching() const { return m_descriptor >= 0; }

private:
    void readable();
    // Watches the file the path names now, and no longer the one it named before.
    void watchFile();

    std::string m_path;
    std::string m_folder;
    std::string m_name;
    std::function<void()> m_changed;
    int m_descriptor = -1;
    int m_folderWatch = -1;
    int m_fileWatch = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace horvane
