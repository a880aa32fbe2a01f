#pragma once

#include "form/ControlRow.h"

#include <span>

namespace horvane {

// The setup dialog's layout: one row a control, caption and line, in the order the keyboard's Tab
// goes through them, frames before what they hold (see ControlRow).
std::span<const ControlRow> setupForm();

} // namespace horvane
