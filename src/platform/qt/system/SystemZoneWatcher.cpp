#include "platform/qt/system/SystemZoneWatcher.h"

#include "platform/qt/system/InotifyEvents.h"

#include <QSocketNotifier>

#include <array>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace horvane {

namespace {

// The file: its content written and closed, or the file itself gone or replaced.
constexpr std::uint32_t fileEvents = IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
// The folder: a new entry, by creation or by a rename onto it.
constexpr std::uint32_t folderEvents = IN_CREATE | IN_MOVED_TO;

} // namespace

SystemZoneWatcher::SystemZoneWatcher(std::string path, std::function<void()> changed)
    : m_path(std::move(path)), m_changed(std::move(changed)) {
    const std::size_t slash = m_path.rfind('/');
    m_folder = slash == std::string::npos ? "." : m_path.substr(0, slash + 1);
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor < 0) {
        return;
    }
    m_folderWatch = inotify_add_watch(m_descriptor, m_folder.c_str(), folderEvents | IN_ONLYDIR);
    watchFile();
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readable(); });
}

SystemZoneWatcher::~SystemZoneWatcher() {
    m_notifier.reset();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

void SystemZoneWatcher::watchFile() {
    // The watch follows the link to the zone file it names; a link replaced names another.
    const int watch = inotify_add_watch(m_descriptor, m_path.c_str(), fileEvents);
    if (m_fileWatch >= 0 && watch != m_fileWatch) {
        inotify_rm_watch(m_descriptor, m_fileWatch);
    }
    m_fileWatch = watch;
}

void SystemZoneWatcher::readable() {
    bool changed = false;
    readInotifyEvents(m_descriptor, [&](const inotify_event& event, std::string_view name) {
        if (event.wd == m_fileWatch && (event.mask & fileEvents) != 0) {
            changed = true;
        } else if (event.wd == m_folderWatch && !name.empty() && m_name == name) {
            changed = true;
        }
    });
    if (changed) {
        watchFile();
        m_changed();
    }
}

} // namespace horvane
