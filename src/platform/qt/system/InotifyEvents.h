#pragma once

#include <functional>
#include <string_view>
#include <sys/inotify.h>

namespace horvane {

// Reads every inotify event waiting on a non-blocking descriptor and hands each to the caller
// with the name it carries (empty for an event on the watched file itself). It watches nothing
// and decides nothing: the watchers that own the descriptor do.
void readInotifyEvents(
    int descriptor, const std::function<void(const inotify_event&, std::string_view name)>& take);

} // namespace horvane
