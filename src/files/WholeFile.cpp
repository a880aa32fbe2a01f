#include "files/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <new>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace horvane {

namespace {

// Pieces of this size keep a read to a few system calls per megabyte with a buffer that costs
// nothing to keep on the stack.
constexpr std::size_t pieceSize = 65536;

std::function<void(const std::string&)>& readObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// Files the kernel makes up as they are read: their size says nothing (often 0), a read may
// never end or may cost the kernel gigabytes, and none of them is a file a user keeps.
bool madeUpByTheKernel(const struct statfs& where) {
    switch (where.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

bool usable(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size >= 0 &&
           static_cast<std::uint64_t>(info.st_size) <= WholeFile::maxSize;
}

WholeFile::Status readFile(const std::string& path, struct stat& info,
                           const std::function<void(std::string_view)>& take) {
    // Looked at before it is opened: opening some devices already does something (a watchdog
    // starts, a tape rewinds).
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        return errno == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Failed;
    }
    if (!usable(before)) {
        return WholeFile::Status::Failed;
    }
    // Non-blocking, so that a FIFO put in the file's place cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Failed;
    }
    WholeFile::Status status = WholeFile::Status::Read;
    struct statfs where {};
    if (::fstat(fd, &info) != 0 || !usable(info) || ::fstatfs(fd, &where) != 0 ||
        madeUpByTheKernel(where)) {
        status = WholeFile::Status::Failed;
    }
    char piece[pieceSize];
    std::size_t total = 0;
    try {
        while (status == WholeFile::Status::Read) {
            const ssize_t got = ::read(fd, piece, sizeof piece);
            if (got > 0) {
                total += static_cast<std::size_t>(got);
                if (total > WholeFile::maxSize) {
                    // It grew since it was looked at: it is not the file it seemed.
                    status = WholeFile::Status::Failed;
                    break;
                }
                take(std::string_view(piece, static_cast<std::size_t>(got)));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                status = WholeFile::Status::Failed;
            }
        }
    } catch (const std::bad_alloc&) {
        // A file larger than the memory left is one the program cannot use.
        status = WholeFile::Status::Failed;
    }
    ::close(fd);
    if (readObserver()) {
        readObserver()(path);
    }
    return status;
}

} // namespace

WholeFile::Status WholeFile::read(const std::string& path, std::string& content,
                                  struct stat& info) {
    const Status status = readFile(path, info, [&](std::string_view piece) {
        if (content.empty() && info.st_size > 0) {
            content.reserve(static_cast<std::size_t>(info.st_size));
        }
        content.append(piece);
    });
    if (status != Status::Read) {
        content.clear();
        content.shrink_to_fit();
    }
    return status;
}

WholeFile::Status WholeFile::readPieces(const std::string& path,
                                        const std::function<void(std::string_view piece)>& take) {
    struct stat info {};
    return readFile(path, info, take);
}

WholeFile::Refusal WholeFile::refusalOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Refusal::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        return Refusal::NotAFile;
    }
    if (!usable(info)) {
        return Refusal::TooLarge;
    }
    struct statfs where {};
    if (::statfs(path.c_str(), &where) == 0 && madeUpByTheKernel(where)) {
        return Refusal::NotAFile;
    }
    return Refusal::Unreadable;
}

void WholeFile::observeReads(std::function<void(const std::string& path)> observer) {
    readObserver() = std::move(observer);
}

} // namespace horvane
