#include "platform/qt/pictures/PictureProcess.h"

#include "platform/qt/pictureworker/PictureLimits.h"
#include "platform/qt/pictureworker/PictureWire.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace horvane {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting run looks at its cancel flag.
constexpr std::chrono::milliseconds kCancelPoll{20};

// Decoding is background work: it yields the processor to anything of normal priority.
constexpr int kWorkerNiceness = 10;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(0, std::min<long long>(left.count(), kCancelPoll.count())));
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    ::setrlimit(resource, &limit);
}

// Between vfork and exec only system calls: the child shares the program's memory until the
// exec, and the program has threads whose locks stay as they were. The worker decodes at a lower
// priority than the desktop, so that even on one busy core the clock's tick comes first.
[[noreturn]] void execWorker(const char* worker, char* const argv[], int output, int nullFd,
                             pid_t parent) {
    sigset_t none;
    sigemptyset(&none);
    ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
    ::setpgid(0, 0);
    ::setpriority(PRIO_PROCESS, 0, kWorkerNiceness);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) { // the program ended before the line above
        ::_exit(127);
    }
    setLimit(RLIMIT_AS, rlim_t(pictureLimits::kMaxWorkerAddressSpace),
             rlim_t(pictureLimits::kMaxWorkerAddressSpace));
    setLimit(RLIMIT_CPU, rlim_t(pictureLimits::kMaxWorkerCpuSeconds),
             rlim_t(pictureLimits::kMaxWorkerCpuSeconds + 1));
    setLimit(RLIMIT_CORE, 0, 0);
    ::dup2(nullFd, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(nullFd, STDERR_FILENO);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    ::execv(worker, argv);
    ::_exit(127);
}

// Reads exactly length bytes unless the deadline, a cancel or the end of the pipe comes first.
bool readExactly(int fd, char* data, size_t length, Clock::time_point deadline,
                 const std::atomic<bool>& cancelled) {
    while (length > 0) {
        if (cancelled || Clock::now() >= deadline) {
            return false;
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t got = ::read(fd, data, length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        length -= size_t(got);
    }
    return true;
}

} // namespace

PictureProcess::PictureProcess(std::string workerPath, std::string picturePath, QSize largest,
                               IsKnown isKnown)
    : m_workerPath(std::move(workerPath)), m_picturePath(std::move(picturePath)),
      m_largest(largest), m_isKnown(std::move(isKnown)) {}

void PictureProcess::cancel() {
    m_cancelled = true;
}

void PictureProcess::killGroup() {
    m_cancelled = true;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pid > 0) {
        ::kill(-m_pid, SIGKILL);
    }
}

PictureProcess::Result PictureProcess::run() {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + pictureLimits::kMaxLoadTime;
    Result result;

    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int fds[2];
    if (nullFd < 0 || ::pipe2(fds, O_CLOEXEC) != 0) {
        if (nullFd >= 0) {
            ::close(nullFd);
        }
        return result;
    }
    std::string worker = m_workerPath;
    std::string picture = m_picturePath;
    std::string width = std::to_string(m_largest.width());
    std::string height = std::to_string(m_largest.height());
    char* const argv[] = {worker.data(), picture.data(),
                          m_largest.isEmpty() ? nullptr : width.data(), height.data(), nullptr};
    const pid_t parent = ::getpid();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // vfork copies nothing: a fork would copy the page tables of a large program while
        // holding its memory map, which every other thread may then wait for.
        const pid_t child = ::vfork();
        if (child == 0) {
            execWorker(worker.c_str(), argv, fds[1], nullFd, parent);
        }
        m_pid = child;
        if (m_pid > 0) {
            ::setpgid(m_pid, m_pid); // also here, so that a kill right away reaches the group
        }
    }
    ::close(fds[1]);
    ::close(nullFd);
    if (m_pid < 0) {
        m_pid = 0;
        ::close(fds[0]);
        return result;
    }

    PictureFileIdentity identity;
    const bool identified = readIdentity(fds[0], deadline, identity);
    const bool known = identified && m_isKnown && m_isKnown(identity);
    if (identified) {
        result.identity = identity;
    }
    QImage image;
    const bool taken = identified && !known && readImage(fds[0], deadline, image, result.ownSize);
    ::close(fds[0]);
    int status = 0;
    const bool exited = taken && waitForExit(deadline, status, result.peakMemoryKiB);
    if (!exited) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pid > 0) {
                ::kill(-m_pid, SIGKILL);
            }
        }
        waitForExit(Clock::time_point::max(), status, result.peakMemoryKiB);
    }
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);

    if (m_cancelled) {
        result.outcome = Outcome::Cancelled;
    } else if (known) {
        result.outcome = Outcome::Known;
    } else if (exited && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result.outcome = Outcome::Picture;
        result.image = std::move(image);
    } else if (Clock::now() >= deadline) {
        result.outcome = Outcome::TimedOut;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
        result.outcome = Outcome::NoPicture;
    } else {
        result.outcome = Outcome::Failed; // crashed, killed by a cap, or could not start
    }
    return result;
}

bool PictureProcess::readIdentity(int fd, Clock::time_point deadline,
                                  PictureFileIdentity& identity) {
    return readExactly(fd, reinterpret_cast<char*>(&identity), sizeof identity, deadline,
                       m_cancelled) &&
           identity.magic == PictureFileIdentity::kMagic;
}

// The header, then exactly the pixels it announces, then the end of the pipe. The image is never
// larger than asked for: that is all the program keeps of a picture, whatever size it claims.
bool PictureProcess::readImage(int fd, Clock::time_point deadline, QImage& image, QSize& ownSize) {
    PictureWire header;
    if (!readExactly(fd, reinterpret_cast<char*>(&header), sizeof header, deadline, m_cancelled)) {
        return false;
    }
    const QSize size(int(std::min<std::uint32_t>(header.width, 1u << 30)),
                     int(std::min<std::uint32_t>(header.height, 1u << 30)));
    ownSize = QSize(int(std::min<std::uint32_t>(header.ownWidth, 1u << 30)),
                    int(std::min<std::uint32_t>(header.ownHeight, 1u << 30)));
    const QSize allowed = m_largest.isEmpty() ? ownSize : ownSize.boundedTo(m_largest);
    if (header.magic != PictureWire::kMagic || size.isEmpty() || ownSize.isEmpty() ||
        qint64(ownSize.width()) * ownSize.height() > pictureLimits::kMaxPixels ||
        size.width() > allowed.width() || size.height() > allowed.height()) {
        return false;
    }
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return false;
    }
    // Rows of 32-bit pixels need no padding, so the image's bits are the message's pixels.
    if (!readExactly(fd, reinterpret_cast<char*>(image.bits()), size_t(image.sizeInBytes()),
                     deadline, m_cancelled)) {
        return false;
    }
    char extra = 0;
    return !readExactly(fd, &extra, 1, deadline, m_cancelled) && !m_cancelled &&
           Clock::now() < deadline;
}

// Reaps the worker, polling so that a worker that lingers after its output is killed at the
// deadline like one that never wrote.
bool PictureProcess::waitForExit(Clock::time_point deadline, int& status, long& peakMemoryKiB) {
    for (;;) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pid <= 0) { // already reaped: never wait for any child but this one
                return false;
            }
            rusage usage{};
            const pid_t done = ::wait4(m_pid, &status, WNOHANG, &usage);
            if (done == m_pid || (done < 0 && errno != EINTR)) {
                peakMemoryKiB = usage.ru_maxrss;
                m_pid = 0;
                return done > 0;
            }
        }
        if (Clock::now() >= deadline || (m_cancelled && deadline != Clock::time_point::max())) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace horvane
