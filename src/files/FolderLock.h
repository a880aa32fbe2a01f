#pragma once

#include <string>

namespace horvane {

// An exclusive lock on a folder (flock on the folder itself), held while the object lives, so
// that two programs that rewrite a file in that folder take turns: each reads the file and
// writes it back whole, and without turns one would write back what it read before the other's
// change. A lock on the file itself would not do, since a write replaces the file by another
// one. It waits a bounded time for the lock, and locks nothing else; a program that does not
// ask for the lock is not held back. In the folder this process serves (ServedFolder) it has
// the lock already.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether the caller may go on: the lock is held, or the folder cannot be locked at all (it
    // cannot be opened, or its file system has no locks), where no other program could take
    // turns either. False when another program held the lock all the time waited.
    bool ready() const { return m_ready; }

private:
    int m_fd = -1;
    bool m_ready = false;
};

} // namespace horvane
