#pragma once

#include <string>
#include <string_view>

namespace horvane {

// How a clock's caption stands before its text: set apart from it in direction, so that a caption
// in a right-to-left script, or one holding a directional control the user pasted in, can neither
// reverse the time nor move the date and time around. It neither cuts nor stores the caption.

// The caption, a blank and the text. A caption of ASCII alone turns no direction and stands as it
// is; any other is isolated (first strong isolate to pop directional isolate) with the isolate
// marks of its own taken out, which could otherwise end the isolation early.
std::string captionBefore(std::string_view caption, std::string_view text);

// The shown text without the marks that isolate its caption: what a screen reader reads.
std::string withoutIsolation(std::string_view shown);

} // namespace horvane
