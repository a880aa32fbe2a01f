#include "net/HostLookup.h"

#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace horvane {
namespace {

// The stream addresses getaddrinfo finds for host and a numeric service; none when it finds
// nothing.
std::vector<SocketAddress> addressesOf(const std::string& host, const std::string& service,
                                       int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::vector<SocketAddress> addresses;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) {
        return addresses;
    }
    for (const addrinfo* each = found; each; each = each->ai_next) {
        if (each->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        SocketAddress address;
        address.length = each->ai_addrlen;
        std::memcpy(&address.bytes, each->ai_addr, each->ai_addrlen);
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

// Runs on a thread of its own and knows nothing of the lookup: it hands the addresses found for
// host, as SocketAddress records, to the far end of fd and closes it. Nothing at all means the
// host was not found. A lookup that has closed its end meanwhile makes the send fail, quietly.
void lookUp(int fd, const std::string& host, const std::string& service) {
    const std::vector<SocketAddress> found = addressesOf(host, service, AI_IDN);
    const auto* reply = reinterpret_cast<const char*>(found.data());
    const std::size_t size = found.size() * sizeof(SocketAddress);
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd, reply + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

std::vector<SocketAddress> HostLookup::numeric(const std::string& host, std::uint16_t port) {
    return addressesOf(host, std::to_string(port), AI_NUMERICHOST);
}

int HostLookup::start(const std::string& host, std::uint16_t port) {
    cancel();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return errno;
    }
    const int flags = fcntl(ends[0], F_GETFL);
    if (flags < 0 || fcntl(ends[0], F_SETFL, flags | O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        return error;
    }
    try {
        std::thread(lookUp, ends[1], host, std::to_string(port)).detach();
    } catch (const std::system_error& failure) {
        ::close(ends[0]);
        ::close(ends[1]);
        return failure.code().value();
    }
    m_fd = ends[0];
    return 0;
}

std::optional<std::vector<SocketAddress>> HostLookup::read() {
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n > 0) {
            m_reply.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return std::nullopt; // the rest is still on its way
        }
        if (n < 0) {
            m_reply.clear(); // half an answer is none
        }
        break;
    }
    std::vector<SocketAddress> addresses;
    // Nothing at all, or anything but whole records, means the host was not found.
    if (!m_reply.empty() && m_reply.size() % sizeof(SocketAddress) == 0) {
        addresses.resize(m_reply.size() / sizeof(SocketAddress));
        std::memcpy(addresses.data(), m_reply.data(), m_reply.size());
    }
    cancel();
    return addresses;
}

void HostLookup::cancel() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_reply.clear();
}

} // namespace horvane
