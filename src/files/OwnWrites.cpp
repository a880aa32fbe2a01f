/*
 * Keeps one stat snapshot per file, taken right after the program's write, in a map guarded by one
 * mutex, and compares a fresh stat against it. record must run after each write for holdsOwnWrite
 * to answer true.
 */
#include "files/OwnWrites.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <system_error>

namespace horvane {

namespace {

// What stat tells of a file right after a write: which file it is and when it last changed.
struct Written {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;
    bool operator==(const Written&) const = default;
};

bool look(const std::string& path, Written& written) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    written = {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
               info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    return true;
}

std::mutex writesMutex;
std::map<std::string, Written> lastWrites;

// Links and other spellings of one path share a record; when weakly_canonical fails, the spelling
// itself is the key.
std::string key(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

} // namespace

void OwnWrites::record(const std::string& path) {
    Written written;
    // stat runs before the lock is taken, so the mutex guards only the map.
    const bool seen = look(path, written);
    const std::lock_guard<std::mutex> guard(writesMutex);
    if (seen) {
        lastWrites[key(path)] = written;
    } else {
        // A file that cannot be stat'ed leaves no stale record that a later file could match.
        lastWrites.erase(key(path));
    }
}

bool OwnWrites::holdsOwnWrite(const std::string& path) {
    Written now;
    if (!look(path, now)) {
        return false;
    }
    const std::lock_guard<std::mutex> guard(writesMutex);
    const auto found = lastWrites.find(key(path));
    return found != lastWrites.end() && found->second == now;
}

} // namespace horvane
