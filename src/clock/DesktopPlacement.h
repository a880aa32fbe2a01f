#pragma once

#include "base/Types.h"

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

// Where a new window of the window's size goes beside it so that it is seen as one of its own: a
// step down and right, or as many steps as it takes to pass the windows already standing there
// (any whose corner is less than half a step from the spot), pulled inside the desktop as
// placeOnDesktop does. Where the steps reach the desktop's corner it tries up and left instead;
// where no spot is free either way it takes the first step.
Rect besideOnDesktop(const Rect& window, const std::vector<Rect>& standing,
                     const std::vector<Rect>& monitors, double step);

// The smallest rectangle holding every monitor: the extent of the whole desktop.
Rect desktopExtent(const std::vector<Rect>& monitors);

} // namespace horvane
