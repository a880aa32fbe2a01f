#include "platform/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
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

WholeFile::Status readFile(const std::string& path, struct stat& info,
                           const std::function<void(std::string_view)>& take) {
    // Non-blocking, so that a FIFO put in the file's place cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? WholeFile::Status::Missing : WholeFile::Status::Failed;
    }
    WholeFile::Status status = WholeFile::Status::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        status = WholeFile::Status::Failed;
    }
    char piece[pieceSize];
    try {
        while (status == WholeFile::Status::Read) {
            const ssize_t got = ::read(fd, piece, sizeof piece);
            if (got > 0) {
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

void WholeFile::observeReads(std::function<void(const std::string& path)> observer) {
    readObserver() = std::move(observer);
}

} // namespace horvane
