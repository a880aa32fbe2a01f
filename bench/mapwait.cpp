// bench_mapwait <program> [args...]
//
// Starts the program in the current directory and prints, in milliseconds with
// one decimal, how long it took from just before the fork until its first
// top-level window was mapped on $DISPLAY. The program is then sent SIGTERM and
// reaped. Exits 1 on any failure, 2 when no window is mapped within 10 s.
//
// Run it on an X server of its own with no window manager. A window manager
// reparents every client window into a frame of its own and maps the frame
// when it likes, so the MapNotify seen on the root window would time the
// manager as much as the program. Without one, the program's own top-level
// window is a child of the root and its MapNotify arrives there directly; every
// program measured is treated the same way. Override-redirect windows (menus,
// tooltips, drag icons) are not the program's main window and are skipped.
//
// Mapped is what is timed, not the first painted frame: the window's content
// follows in the next round trip or two, which is the same for every toolkit.

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double timeoutMs = 10000;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// SIGTERM first; a program that ignores it for two seconds gets SIGKILL.
void stop(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            return;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_mapwait <program> [args...]\n");
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_mapwait: cannot open display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const int fd = ConnectionNumber(display);
    fcntl(fd, F_SETFD, FD_CLOEXEC); // the program gets no share of our connection

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_mapwait: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("bench_mapwait: exec");
        _exit(127);
    }

    double mapped = -1;
    while (mapped < 0) {
        while (mapped < 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root &&
                !event.xmap.override_redirect) {
                mapped = nowMs();
            }
        }
        if (mapped >= 0) {
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "bench_mapwait: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
        const double left = start + timeoutMs - nowMs();
        if (left <= 0) {
            std::fprintf(stderr, "bench_mapwait: no window from %s within %.0f ms\n", argv[1],
                         timeoutMs);
            stop(child);
            return 2;
        }
        // Wake at least every 50 ms to notice a program that died without a window.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left < 50 ? left + 1 : 50)) < 0 && errno != EINTR) {
            std::perror("bench_mapwait: poll");
            stop(child);
            return 1;
        }
    }
    std::printf("%.1f\n", mapped - start);
    std::fflush(stdout);
    stop(child);
    XCloseDisplay(display);
    return 0;
}
