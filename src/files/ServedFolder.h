#pragma once

#include <string>

namespace horvane {

// Keeps every other program off a folder while this one serves it: an exclusive lock (flock) on
// the folder itself, tried once without waiting and held until the object goes, so that it ends
// with the process however that ends. A program that finds the lock held learns which process
// holds it (from /proc/locks) and can say so. It writes nothing in the folder, and it does not
// decide what a second program does; FolderLock, which takes turns on the same folder for a
// moment, sees that this process serves it and does not wait for itself.
class ServedFolder {
public:
    explicit ServedFolder(const std::string& folder);
    ~ServedFolder();
    ServedFolder(const ServedFolder&) = delete;
    ServedFolder& operator=(const ServedFolder&) = delete;

    // This process serves the folder now: it holds the lock, or the folder cannot be locked at
    // all (it cannot be opened, or its file system has no locks), where no other program could
    // hold it either. False when another process holds it.
    bool served() const { return m_served; }
    // The process that holds the lock when served() is false; 0 when it cannot be told.
    long holder() const { return m_holder; }
    // Whether the folder locked is the one that stands at this path now: false once it was
    // deleted or moved away and another folder was put there. True where nothing is locked.
    bool locks(const std::string& folder) const;

    // Whether this process holds the lock of a folder, however the path names it.
    static bool servedHere(const std::string& folder);

private:
    int m_fd = -1;
    bool m_served = false;
    long m_holder = 0;
};

} // namespace horvane
