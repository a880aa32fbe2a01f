#include "files/ServedFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace horvane {

namespace {

using Identity = std::pair<dev_t, ino_t>;

// The folders this process serves, by identity, so that a path spelt another way still finds
// its folder. A program serves one folder; the list is for tests that hold several.
std::mutex servedMutex;
std::vector<Identity> servedIdentities;

bool identityOf(const std::string& folder, Identity& identity) {
    struct stat status {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0) {
        return false;
    }
    identity = {status.st_dev, status.st_ino};
    return true;
}

// The process holding the flock on a file, from the kernel's list of locks: lines such as
// "3: FLOCK  ADVISORY  WRITE 4711 fe:01:1234567 0 EOF", the device as major:minor in hex. Lines
// of programs waiting for a lock carry "->" and are skipped.
long flockHolder(const Identity& identity) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, device;
        long pid = 0;
        if (!(fields >> number >> kind) || kind != "FLOCK" ||
            !(fields >> advisory >> mode >> pid >> device)) {
            continue;
        }
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) {
            continue;
        }
        if (makedev(major, minor) == identity.first && inode == identity.second && pid > 0) {
            return pid;
        }
    }
    return 0;
}

} // namespace

ServedFolder::ServedFolder(const std::string& folder) {
    m_fd = ::open(folder.empty() ? "." : folder.c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_served = true;
        return;
    }
    int result = 0;
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    Identity identity;
    const bool known = identityOf(folder, identity);
    if (result != 0 && errno == EWOULDBLOCK) {
        ::close(m_fd);
        m_fd = -1;
        m_holder = known ? flockHolder(identity) : 0;
        return;
    }
    if (result != 0) {
        // No locks on this file system.
        ::close(m_fd);
        m_fd = -1;
    } else if (known) {
        const std::lock_guard<std::mutex> guard(servedMutex);
        servedIdentities.push_back(identity);
    }
    m_served = true;
}

ServedFolder::~ServedFolder() {
    if (m_fd < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(m_fd, &status) == 0) {
        const std::lock_guard<std::mutex> guard(servedMutex);
        const auto found = std::find(servedIdentities.begin(), servedIdentities.end(),
                                     Identity{status.st_dev, status.st_ino});
        if (found != servedIdentities.end()) {
            servedIdentities.erase(found);
        }
    }
    ::close(m_fd); // releases the lock
}

bool ServedFolder::locks(const std::string& folder) const {
    struct stat locked {};
    Identity there;
    if (m_fd < 0 || ::fstat(m_fd, &locked) != 0 || !identityOf(folder, there)) {
        return true;
    }
    return Identity{locked.st_dev, locked.st_ino} == there;
}

bool ServedFolder::servedHere(const std::string& folder) {
    Identity identity;
    if (!identityOf(folder, identity)) {
        return false;
    }
    const std::lock_guard<std::mutex> guard(servedMutex);
    return std::find(servedIdentities.begin(), servedIdentities.end(), identity) !=
           servedIdentities.end();
}

} // namespace horvane
