#include "files/FolderLock.h"

#include "files/ServedFolder.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace horvane {

namespace {

// Another program holds the lock for one read and one write of a small file: a few milliseconds,
// but the write's fsync can take a second on a disk busy with other work, and a command that
// failed for that would lose the user's change. One that holds it longer than this is stuck, and
// the caller's command fails rather than hold the clock's thread any longer.
constexpr auto longestWait = std::chrono::milliseconds(2500);
constexpr auto retryEvery = std::chrono::milliseconds(5);

} // namespace

FolderLock::FolderLock(const std::string& folder) {
    // The program serving the folder holds its lock for its whole life, and no other program
    // can be serving it: there is no one to take turns with.
    if (ServedFolder::servedHere(folder)) {
        m_ready = true;
        return;
    }
    m_fd = ::open(folder.empty() ? "." : folder.c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_ready = true;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + longestWait;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_ready = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // No locks on this file system.
            ::close(m_fd);
            m_fd = -1;
            m_ready = true;
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return;
        }
        std::this_thread::sleep_for(retryEvery);
    }
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd); // releases the lock
    }
}

} // namespace horvane
