#include "platform/qt/system/InotifyEvents.h"

#include <array>
#include <cstring>
#include <unistd.h>

namespace horvane {

void readInotifyEvents(
    int descriptor, const std::function<void(const inotify_event&, std::string_view name)>& take) {
    // Events come whole; a buffer this size holds at least one with the longest name.
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            // The name is padded with NULs to its length.
            const char* name = buffer.data() + at + sizeof event;
            take(event, event.len > 0 ? std::string_view(name) : std::string_view());
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

} // namespace horvane
