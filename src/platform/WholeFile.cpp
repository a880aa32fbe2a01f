#include "platform/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <utility>

namespace horvane {

namespace {

std::function<void(const std::string&)>& readObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

} // namespace

WholeFile::Status WholeFile::read(const std::string& path, std::string& content,
                                  struct stat& info) {
    // Non-blocking, so that a FIFO put in the file's place cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? Status::Missing : Status::Failed;
    }
    Status status = Status::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        status = Status::Failed;
    }
    char chunk[65536];
    try {
        while (status == Status::Read) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got > 0) {
                content.append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                status = Status::Failed;
            }
        }
    } catch (const std::bad_alloc&) {
        // A file larger than the memory left is one the program cannot use.
        status = Status::Failed;
        content.clear();
        content.shrink_to_fit();
    }
    ::close(fd);
    if (readObserver()) {
        readObserver()(path);
    }
    return status;
}

void WholeFile::observeReads(std::function<void(const std::string& path)> observer) {
    readObserver() = std::move(observer);
}

} // namespace horvane
