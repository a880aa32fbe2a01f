#pragma once

#include "ports/FileWatch.h"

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
// rewritten in place, and whatever the folder's other files do costs a name comparison. A
// folder deleted or moved away has its files reported, and is looked for at its path until one
// stands there again, whose files are then reported too. A change
// is reported once the watched files have been quiet for a short while, so that a writer that
// writes in several steps is read when it is done, or a second after it began when they never
// are. Where inotify is missing it reports nothing.
class FolderFilesWatcher : public QObject, public FileWatch {
    Q_OBJECT
public:
    FolderFilesWatcher();
    ~FolderFilesWatcher() override;

    void watch(const std::vector<std::string>& paths, Changed changed) override;

signals:
    // Files are about to be reported changed: a folder may have gone or come back.
    void reporting();

private:
    bool addWatch(const std::string& folder);
    // Every watched file of the folder is to be reported.
    void changedIn(const std::string& folder);
    void readable();
    // Arms the report of the files pending.
    void pend();
    void report();
    // Looks for the folders that are gone at their paths while there are any.
    void followGone();
    void lookForGone();

    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Watch descriptor -> folder path (ending in '/').
    std::map<int, std::string> m_folders;
    // Folders of watched files that no folder stands at (deleted, moved away, not made yet).
    std::set<std::string> m_gone;
    QTimer m_lookForGone;
    std::vector<std::string> m_paths;
    std::set<std::string> m_pending;
    Changed m_changed;
    QTimer m_quiet;
    // Runs from the first change not yet reported, and is not put back by the ones after it.
    QTimer m_longest;
};

} // namespace horvane
