#pragma once

#include "ports/WindowSystem.h"
#include "settings/ClockSettings.h"

namespace horvane {

// How a clock's window looks as its settings say, beyond its controls: see-through, the outline
// that keeps its text readable on any desktop, opacity, click-through and its caption. It decides
// nothing about whether click-through can be undone: the window asks the program.
WindowLook lookOf(const ClockSettings& settings);

} // namespace horvane
