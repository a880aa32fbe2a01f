/*
 * Builds and closes the epoll set behind HangUpWatch; watch first stops any earlier set, so one
 * object holds at most one descriptor.
 */
#include "net/HangUpWatch.h"

#include <sys/epoll.h>
#include <unistd.h>

namespace horvane {

bool HangUpWatch::watch(int socket) {
    stop();
    const int set = ::epoll_create1(EPOLL_CLOEXEC);
    if (set < 0) {
        return false;
    }
    epoll_event hangUp{};
    hangUp.events = EPOLLRDHUP; // errors and hang-ups are always reported too
    // If the socket cannot be added, the new set is closed and nothing is left watched.
    if (::epoll_ctl(set, EPOLL_CTL_ADD, socket, &hangUp) != 0) {
        ::close(set);
        return false;
    }
    m_fd = set;
    return true;
}

void HangUpWatch::stop() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace horvane
