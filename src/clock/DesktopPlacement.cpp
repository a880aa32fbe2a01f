#include "clock/DesktopPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace horvane {

namespace {

// Squared distance from a point to a rectangle; 0 inside it or on its edge.
double distanceSquared(double x, double y, const Rect& r) {
    const double dx = std::max({r.left - x, 0.0, x - (r.left + r.width)});
    const double dy = std::max({r.top - y, 0.0, y - (r.top + r.height)});
    return dx * dx + dy * dy;
}

// The monitor holding the point, or the nearest one; the first in the list wins
// a tie, so overlapping (mirrored) monitors resolve to the primary one.
const Rect* monitorFor(double x, double y, const std::vector<Rect>& monitors) {
    const Rect* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Rect& m : monitors) {
        const double d = distanceSquared(x, y, m);
        if (d < bestDistance) {
            best = &m;
            bestDistance = d;
        }
    }
    return best;
}

// One axis: the far edge is settled before the near one.
double pullInside(double start, double length, double areaStart, double areaLength) {
    if (start + length > areaStart + areaLength) {
        start = areaStart + areaLength - length;
    }
    return std::max(start, areaStart);
}

// True when a window stands with its corner less than half a step from the spot's.
bool taken(const Rect& spot, const std::vector<Rect>& standing, double step) {
    return std::any_of(standing.begin(), standing.end(), [&](const Rect& r) {
        return std::abs(r.left - spot.left) < step / 2 && std::abs(r.top - spot.top) < step / 2;
    });
}

} // namespace

Rect placeOnDesktop(const Rect& window, const std::vector<Rect>& monitors) {
    const Rect* monitor =
        monitorFor(window.left + window.width / 2, window.top + window.height / 2, monitors);
    if (!monitor) {
        return window;
    }
    // A window larger than its monitor on an axis may span the neighbours there,
    // so on that axis it is kept within the whole desktop instead.
    const Rect desktop = desktopExtent(monitors);
    const Rect& across = window.width > monitor->width ? desktop : *monitor;
    const Rect& down = window.height > monitor->height ? desktop : *monitor;
    Rect placed = window;
    placed.top = pullInside(window.top, window.height, down.top, down.height);
    placed.left = pullInside(window.left, window.width, across.left, across.width);
    return placed;
}

Rect besideOnDesktop(const Rect& window, const std::vector<Rect>& standing,
                     const std::vector<Rect>& monitors, double step) {
    const auto stepped = [&](double steps) {
        Rect spot = window;
        spot.left += steps * step;
        spot.top += steps * step;
        return placeOnDesktop(spot, monitors);
    };
    for (const double direction : {1.0, -1.0}) {
        Rect last = window;
        // Each window standing in the way takes one step at most.
        for (std::size_t steps = 1; steps <= standing.size() + 1; ++steps) {
            const Rect spot = stepped(direction * static_cast<double>(steps));
            if (!taken(spot, standing, step)) {
                return spot;
            }
            if (spot == last) {
                break; // held at the desktop's corner: no step goes further this way
            }
            last = spot;
        }
    }
    return stepped(1);
}

Rect desktopExtent(const std::vector<Rect>& monitors) {
    if (monitors.empty()) {
        return {};
    }
    double left = monitors.front().left;
    double top = monitors.front().top;
    double right = left + monitors.front().width;
    double bottom = top + monitors.front().height;
    for (const Rect& m : monitors) {
        left = std::min(left, m.left);
        top = std::min(top, m.top);
        right = std::max(right, m.left + m.width);
        bottom = std::max(bottom, m.top + m.height);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace horvane
