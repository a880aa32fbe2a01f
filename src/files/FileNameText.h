#pragma once

#include <string>
#include <string_view>

namespace horvane {

// A file's or folder's name as the file system holds it: bytes, any but '/' and NUL, which need
// not be UTF-8 text. The program opens, locks and names files by these bytes alone; decoding a
// name into text and back would name another file when it is not UTF-8 (each stray byte becomes
// U+FFFD). Text made for people to read is kept apart, and never opened.

// Whether the bytes are UTF-8 text: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The name as a message shows it: its UTF-8 text as it is, and each byte that is not UTF-8 as
// "\xE9", so that the user sees which byte stands there.
std::string readableName(std::string_view name);

} // namespace horvane
