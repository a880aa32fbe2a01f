#include "files/FileReplacement.h"

#include "files/OwnWrites.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace horvane {

namespace {

namespace fs = std::filesystem;

// The kernel gives up on chains of links after 40 hops; so do we.
constexpr int maxLinkHops = 40;

// A temporary name taken by another writer is tried again; after this many, something is wrong.
constexpr int maxTemporaryAttempts = 100;

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long mix = static_cast<unsigned long long>(ticks) * 0x9E3779B97F4A7C15ULL ^
                                   (static_cast<unsigned long long>(::getpid()) << 20) ^
                                   counter.fetch_add(1);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (unsigned long long v = mix; suffix.size() < 8; v /= 36) {
        suffix += digits[v % 36];
    }
    return suffix;
}

fs::path folderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// The kernel's fs.protected_symlinks rule: in a sticky folder that everybody may write, a link
// is followed only by its owner or when the folder's owner made it. Otherwise anyone could
// point a root-run program's write at any file on the system. The rule is applied whatever the
// system's setting, since following the link here bypasses the kernel's own check.
bool mayFollow(const fs::path& link, const struct stat& linkInfo) {
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

// Opens a new temporary file beside target, already with the mode the file will have, so that
// its content is never readable by more users than the file's.
int openTemporary(const fs::path& target, mode_t mode, std::string& name) {
    const std::string base = target.filename().string().substr(0, 200);
    for (int attempt = 0; attempt < maxTemporaryAttempts; ++attempt) {
        name = (folderOf(target) / ("." + base + "." + uniqueSuffix())).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Gives the temporary file the old file's owner and group where this process may (root may
// give any; others may give a group they belong to), then its exact mode bits.
bool takeOver(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
    }
    // After the owner, since a change of owner clears the set-user and set-group bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

void syncFolder(const fs::path& target) {
    // Makes the rename itself durable; the new content is in place either way.
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

enum class Outcome { Written, Failed, FolderRefused };

Outcome replaceAtomically(const std::string& target, std::string_view content,
                          const struct stat* old) {
    const mode_t mode = old != nullptr ? (old->st_mode & 07777) : 0666;
    std::string temporary;
    const int fd = openTemporary(target, mode, temporary);
    if (fd < 0) {
        return (errno == EACCES || errno == EPERM) ? Outcome::FolderRefused : Outcome::Failed;
    }
    bool ok = writeAll(fd, content);
    ok = ok && (old == nullptr || takeOver(fd, *old));
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return Outcome::Failed;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // A sticky folder lets only the file's owner replace it, though others may write it.
        const int error = errno;
        ::unlink(temporary.c_str());
        return (error == EACCES || error == EPERM) ? Outcome::FolderRefused : Outcome::Failed;
    }
    syncFolder(target);
    return Outcome::Written;
}

bool putContent(int fd, std::string_view content) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, content) &&
           ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
}

// Rewrites the file itself, as an editor does when it cannot replace a file: the inode, and so
// the owner, group, mode and hard links, stay. Not atomic, so it is only the second choice.
bool rewriteInPlace(const std::string& target, std::string_view content, const struct stat& old,
                    std::string_view oldContent) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
        // Another file took its place since it was read; leave that one alone.
        ::close(fd);
        return false;
    }
    bool ok = putContent(fd, content) && ::fsync(fd) == 0;
    if (!ok) {
        // Puts back what was there, so that a full disk does not leave a mixture of both.
        [[maybe_unused]] const bool restored = putContent(fd, oldContent) && ::fsync(fd) == 0;
    }
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool put(const std::string& target, std::string_view content, const struct stat* old,
         std::string_view oldContent) {
    // A file with other names (hard links) keeps them only when rewritten in place: a rename
    // would leave the other names with the old content, two files where the user made one.
    if (old != nullptr && old->st_nlink > 1) {
        return rewriteInPlace(target, content, *old, oldContent);
    }
    switch (replaceAtomically(target, content, old)) {
    case Outcome::Written:
        return true;
    case Outcome::FolderRefused:
        return old != nullptr && rewriteInPlace(target, content, *old, oldContent);
    case Outcome::Failed:
        break;
    }
    return false;
}

} // namespace

std::optional<std::string> FileReplacement::target(const std::string& path) {
    fs::path current = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current.string();
        }
        if (!mayFollow(current, info)) {
            return std::nullopt;
        }
        std::error_code error;
        const fs::path linked = fs::read_symlink(current, error);
        if (error) {
            return std::nullopt;
        }
        current = linked.is_absolute() ? linked : folderOf(current) / linked;
    }
    return std::nullopt;
}

bool FileReplacement::write(const std::string& target, std::string_view content,
                            const struct stat* old, std::string_view oldContent) {
    const bool written = put(target, content, old, oldContent);
    // A watcher of the file sees this write: it must know the program's own hand, by the file
    // the write left, whatever it holds.
    if (written) {
        OwnWrites::record(target);
    }
    return written;
}

} // namespace horvane
