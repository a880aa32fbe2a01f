/*
 * Watches a set of files through one inotify descriptor, with one watch on each folder that holds
 * them, and reports changed files in batches. watch replaces the path list and callback, and
 * adjusts the folder watches to match the new paths. readable drains the events, gathers the
 * matching paths in m_pending and restarts the quiet timer. report hands the sorted,
 * duplicate-free batch to the callback when the timer fires.
 */
#include "platform/qt/FolderFilesWatcher.h"

#include "platform/qt/InotifyEvents.h"

#include <QSocketNotifier>

#include <array>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace horvane {

namespace {

// A file written and closed, or a name renamed onto.
constexpr std::uint32_t folderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR;

// How long the files must be quiet before a change is reported: an editor's save is a few
// writes and a rename within milliseconds, and the clock takes a change up well within 2 s.
constexpr int quietMs = 150;

// Keeps the trailing slash ("/a/b.txt" gives "/a/", a bare name gives "./"), so that the result
// matches the keys of m_folders.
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
    // A watch whose folder is still wanted is kept and struck from wanted, so what is left needs a
    // new watch. A folder that cannot be watched is skipped, and its files are never reported.
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (wanted.count(it->second) == 0) {
            inotify_rm_watch(m_descriptor, it->first);
            it = m_folders.erase(it);
        } else {
            wanted.erase(it->second);
            ++it;
        }
    }
    for (const std::string& folder : wanted) {
        const int watch = inotify_add_watch(m_descriptor, folder.c_str(), folderEvents);
        if (watch >= 0) {
            m_folders[watch] = folder;
        }
    }
}

void FolderFilesWatcher::readable() {
    readInotifyEvents(m_descriptor, [this](const inotify_event& event, std::string_view name) {
        const auto folder = m_folders.find(event.wd);
        // Events from removed watches, or about the folder itself (no name), are dropped.
        if (folder == m_folders.end() || name.empty()) {
            return;
        }
        for (const std::string& path : m_paths) {
            if (folderOf(path) == folder->second && nameOf(path) == name) {
                m_pending.insert(path);
            }
        }
    });
    // Each matching burst restarts the timer, so report waits for 150 ms without matches.
    if (!m_pending.empty()) {
        m_quiet.start();
    }
}

// m_pending is emptied before the callback runs, so changes seen during it form the next batch.
void FolderFilesWatcher::report() {
    const std::vector<std::string> changed(m_pending.begin(), m_pending.end());
    m_pending.clear();
    if (m_changed && !changed.empty()) {
        m_changed(changed);
    }
}

} // namespace horvane
