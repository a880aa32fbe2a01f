#pragma once

#include <string>
#include <string_view>

namespace horvane {

// The caption a text makes: one line, without blanks at either end (the settings file keeps
// none there), and cut after maxCaptionLength characters, never inside one (UTF-8). It says
// nothing about the cut: the dialog's box takes no more, so only a file edited by hand holds a
// longer one, and its first characters are the best guess at what was meant.
std::string captionText(std::string_view text);

} // namespace horvane
