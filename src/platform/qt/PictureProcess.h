#pragma once

#include <QImage>

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace horvane {

// Runs the picture worker on one file and takes the image it writes, within the load caps: the
// worker is started in a process group of its own, dies with the thread that started it
// (PR_SET_PDEATHSIG), runs with capped address space and processor time, and is killed at the
// wall-time cap, on cancel, or when the program ends. It is always reaped. It does not decode
// anything itself and does not know the user-interface thread.
class PictureProcess {
public:
    enum class Outcome { Picture, NoPicture, TimedOut, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QImage image; // null unless outcome is Picture
        std::chrono::milliseconds elapsed{0};
        long peakMemoryKiB = 0; // the worker's largest resident size
    };

    PictureProcess(std::string workerPath, std::string picturePath);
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
    bool readImage(int fd, std::chrono::steady_clock::time_point deadline, QImage& image);
    bool waitForExit(std::chrono::steady_clock::time_point deadline, int& status,
                     long& peakMemoryKiB);

    const std::string m_workerPath;
    const std::string m_picturePath;
    std::atomic<bool> m_cancelled{false};
    // The worker while it is unreaped; guarded so that a kill never reaches a reused id.
    std::mutex m_mutex;
    pid_t m_pid = 0;
};

} // namespace horvane
