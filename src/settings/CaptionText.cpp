#include "settings/CaptionText.h"

#include "settings/ClockSettings.h"

namespace horvane {

namespace {

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

std::string captionText(std::string_view text) {
    const auto blank = [](char byte) { return static_cast<unsigned char>(byte) <= ' '; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    std::string line;
    std::size_t characters = 0;
    for (const char byte : text) {
        if (startsCharacter(byte) && ++characters > maxCaptionLength) {
            break;
        }
        // A line break or tab would break the file's line or the clock's one line of caption.
        line += blank(byte) ? ' ' : byte;
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

} // namespace horvane
