#include "platform/qt/system/FolderFilesWatcher.h"

#include "platform/qt/system/InotifyEvents.h"

#include <QSocketNotifier>

#include <array>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace horvane {

namespace {

// A file written and closed, or a name renamed onto; and the folder itself deleted or moved
// away, after which its path names no folder or another one.
constexpr std::uint32_t folderEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t folderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;

// How often a folder that is gone is looked for at its path: it comes back when a backup is
// restored or a move undone, and a second is soon enough for a clock to notice.
constexpr int lookForGoneEveryMs = 1000;

// How long the files must be quiet before a change is reported: an editor's save is a few
// writes and a rename within milliseconds, and the clock takes a change up well within 2 s.
constexpr int quietMs = 150;
// A writer that never pauses (a log rewritten ten times a second) never leaves that quiet: the
// change is reported this long after it began however the writes go on, so that the clock
// takes it up within 2 s.
constexpr int longestWaitMs = 1000;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

FolderFilesWatcher::FolderFilesWatcher() {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] { report(); });
    m_longest.setSingleShot(true);
    m_longest.setInterval(longestWaitMs);
    connect(&m_longest, &QTimer::timeout, this, [this] { report(); });
    m_lookForGone.setInterval(lookForGoneEveryMs);
    connect(&m_lookForGone, &QTimer::timeout, this, [this] { lookForGone(); });
    m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor < 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readable(); });
}

FolderFilesWatcher::~FolderFilesWatcher() {
    m_notifier.reset();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

void FolderFilesWatcher::watch(const std::vector<std::string>& paths, Changed changed) {
    m_paths = paths;
    m_changed = std::move(changed);
    if (m_descriptor < 0) {
        return;
    }
    std::set<std::string> wanted;
    for (const std::string& path : paths) {
        wanted.insert(folderOf(path));
    }
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (wanted.count(it->second) == 0) {
            inotify_rm_watch(m_descriptor, it->first);
            it = m_folders.erase(it);
        } else {
            wanted.erase(it->second);
            ++it;
        }
    }
    m_gone.clear();
    for (const std::string& folder : wanted) {
        if (!addWatch(folder)) {
            m_gone.insert(folder);
        }
    }
    followGone();
}

bool FolderFilesWatcher::addWatch(const std::string& folder) {
    const int watch = inotify_add_watch(m_descriptor, folder.c_str(), folderEvents);
    if (watch < 0) {
        return false;
    }
    m_folders[watch] = folder;
    return true;
}

void FolderFilesWatcher::changedIn(const std::string& folder) {
    for (const std::string& path : m_paths) {
        if (folderOf(path) == folder) {
            m_pending.insert(path);
        }
    }
}

void FolderFilesWatcher::followGone() {
    if (m_gone.empty()) {
        m_lookForGone.stop();
    } else if (!m_lookForGone.isActive()) {
        m_lookForGone.start();
    }
}

void FolderFilesWatcher::lookForGone() {
    for (auto it = m_gone.begin(); it != m_gone.end();) {
        if (!addWatch(*it)) {
            ++it;
            continue;
        }
        // Back: its files are what stands there now.
        changedIn(*it);
        it = m_gone.erase(it);
    }
    followGone();
    pend();
}

void FolderFilesWatcher::readable() {
    readInotifyEvents(m_descriptor, [this](const inotify_event& event, std::string_view name) {
        const auto folder = m_folders.find(event.wd);
        if (folder == m_folders.end()) {
            return;
        }
        if ((event.mask & folderGone) != 0) {
            // The watch follows the folder wherever it went; the files are the ones at the
            // path, so it is looked for there until one stands there again.
            inotify_rm_watch(m_descriptor, event.wd);
            changedIn(folder->second);
            m_gone.insert(folder->second);
            m_folders.erase(folder);
            return;
        }
        if (name.empty()) {
            return;
        }
        for (const std::string& path : m_paths) {
            if (folderOf(path) == folder->second && nameOf(path) == name) {
                m_pending.insert(path);
            }
        }
    });
    followGone();
    pend();
}

void FolderFilesWatcher::pend() {
    if (m_pending.empty()) {
        return;
    }
    m_quiet.start();
    if (!m_longest.isActive()) {
        m_longest.start();
    }
}

void FolderFilesWatcher::report() {
    m_quiet.stop();
    m_longest.stop();
    const std::vector<std::string> changed(m_pending.begin(), m_pending.end());
    m_pending.clear();
    if (changed.empty()) {
        return;
    }
    emit reporting();
    if (m_changed) {
        m_changed(changed);
    }
}

} // namespace horvane
