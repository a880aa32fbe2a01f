#include "platform/qt/pictureworker/PictureFile.h"

#include "platform/qt/pictureworker/PictureLimits.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace horvane {
namespace {

// The kernel's file systems whose files are made up as they are read: procfs reports 0 bytes
// for files that never end (/proc/self/pagemap), sysfs a page for any attribute.
bool isPseudoFileSystem(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) {
        return true;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x9fa0UL:     // procfs
    case 0x62656572UL: // sysfs
    case 0x64626720UL: // debugfs
    case 0x74726163UL: // tracefs
    case 0x73636673UL: // securityfs
    case 0x27e0ebUL:   // cgroup
    case 0x63677270UL: // cgroup2
    case 0xcafe4a11UL: // bpf
    case 0x6165676CUL: // pstore
    case 0xde5e81e4UL: // efivarfs
    case 0x42494e4dUL: // binfmt_misc
    case 0x1cd1UL:     // devpts
    case 0xf97cff8cUL: // selinuxfs
    case 0x43415d53UL: // smackfs
        return true;
    default:
        return false;
    }
}

// Closes the descriptor whatever way read() leaves.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<PictureFile> PictureFile::read(const char* path) {
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const FileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        isPseudoFileSystem(file.get())) {
        return std::nullopt;
    }
    if (info.st_size <= 0 || info.st_size > pictureLimits::kMaxFileBytes) {
        return std::nullopt;
    }
    PictureFile result;
    result.identity.device = std::uint64_t(info.st_dev);
    result.identity.inode = std::uint64_t(info.st_ino);
    result.identity.size = std::int64_t(info.st_size);
    result.identity.modifiedSeconds = std::int64_t(info.st_mtim.tv_sec);
    result.identity.modifiedNanoseconds = std::int64_t(info.st_mtim.tv_nsec);
    // The file may grow while it is read; one byte more than the cap proves it did.
    QByteArray& bytes = result.bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += n;
        if (got > pictureLimits::kMaxFileBytes) {
            return std::nullopt;
        }
    }
    bytes.truncate(got);
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    return result;
}

} // namespace horvane
