#pragma once

#include "platform/qt/pictureworker/PictureWire.h"

#include <QImage>
#include <QSize>

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace horvane {

// Runs the picture worker on one file and takes the image it writes, scaled down to the size
// asked for, within the load caps: the
// worker is started in a process group of its own, dies with the thread that started it
// (PR_SET_PDEATHSIG), runs with capped address space and processor time, and is killed at the
// wall-time cap, on cancel, when the program ends, or as soon as it has told the identity of a
// file whose picture the caller holds already. It is always reaped. It does not decode anything
// itself and does not know the user-interface thread.
class PictureProcess {
public:
    // Known: the file's picture is at hand already, and the worker was ended before decoding.
    enum class Outcome { Picture, Known, NoPicture, TimedOut, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QImage image;  // null unless outcome is Picture
        QSize ownSize; // the picture's size before the worker scaled it down
        // The file the worker read; set for Picture and Known.
        std::optional<PictureFileIdentity> identity;
        std::chrono::milliseconds elapsed{0};
        long peakMemoryKiB = 0; // the worker's largest resident size
    };
    // Asked on the running thread with the identity of the file the worker read, before it
    // decodes: true when the caller holds that file's picture already.
    using IsKnown = std::function<bool(const PictureFileIdentity&)>;

    // An empty `largest` keeps the picture's own size.
    PictureProcess(std::string workerPath, std::string picturePath, QSize largest = {},
                   IsKnown isKnown = {});
    PictureProcess(const PictureProcess&) = delete;
    PictureProcess& operator=(const PictureProcess&) = delete;

    // Blocks the calling thread, never the user-interface thread, until the image is taken or
    // a cap, a cancel or a failure ends the run.
    Result run();
    // From any thread: the run ends within a few tens of milliseconds, with no picture.
    void cancel();
    // From any thread: kills the worker's whole process group at once (the program is ending).
    void killGroup();

private:
    bool readIdentity(int fd, std::chrono::steady_clock::time_point deadline,
                      PictureFileIdentity& identity);
    bool readImage(int fd, std::chrono::steady_clock::time_point deadline, QImage& image,
                   QSize& ownSize);
    bool waitForExit(std::chrono::steady_clock::time_point deadline, int& status,
                     long& peakMemoryKiB);

    const std::string m_workerPath;
    const std::string m_picturePath;
    const QSize m_largest;
    const IsKnown m_isKnown;
    std::atomic<bool> m_cancelled{false};
    // The worker while it is unreaped; guarded so that a kill never reaches a reused id.
    std::mutex m_mutex;
    pid_t m_pid = 0;
};

} // namespace horvane
