#pragma once

#include "platform/Types.h"

#include <vector>

namespace horvane {

// Where a window may lie on a desktop made of several monitors, each given as a
// rectangle in desktop coordinates. It neither moves windows nor asks the window
// system anything; the caller passes the monitors in.

// The window pulled inside the monitor that holds its centre, or the monitor
// nearest to its centre when none does: on each axis the far edge first, then
// the near one. On an axis where the window is larger than that monitor it is
// kept within the whole desktop instead, starting at its near edge when larger
// still. Without monitors the window stays as it is.
Rect placeOnDesktop(const Rect& window, const std::vector<Rect>& monitors);

// The smallest rectangle holding every monitor: the extent of the whole desktop.
Rect desktopExtent(const std::vector<Rect>& monitors);

} // namespace horvane
