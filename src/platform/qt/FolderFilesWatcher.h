#pragma once

#include "platform/FileWatch.h"

#include <QObject>
#include <QTimer>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QSocketNotifier;

namespace horvane {

// FileWatch with inotify: it watches the folders that hold the files, for a file closed after a
// write and a name moved onto, so that a file replaced by a rename is seen as well as one
// rewritten in place, and whatever the folder's other files do costs a name comparison. A change
// is reported once the watched files have been quiet for a short while, so that a writer that
// writes in several steps is read when it is done. Where inotify is missing it reports nothing.
class FolderFilesWatcher : public QObject, public FileWatch {
    Q_OBJECT
public:
    FolderFilesWatcher();
    ~FolderFilesWatcher() override;

    void watch(const std::vector<std::string>& paths, Changed changed) override;

private:
    void readable();
    void report();

    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Watch descriptor -> folder path (ending in '/').
    std::map<int, std::string> m_folders;
    std::vector<std::string> m_paths;
    std::set<std::string> m_pending;
    Changed m_changed;
    QTimer m_quiet;
};

} // namespace horvane
