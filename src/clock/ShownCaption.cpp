#include "clock/ShownCaption.h"

#include <algorithm>
#include <array>

namespace horvane {

namespace {

// FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, in UTF-8.
constexpr std::string_view firstStrongIsolate = "\u2068";
constexpr std::string_view popIsolate = "\u2069";
// Every isolate mark: left-to-right, right-to-left, first strong, and the pop that ends them.
constexpr std::array<std::string_view, 4> isolateMarks{"\u2066", "\u2067", "\u2068", "\u2069"};

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

std::string withoutMarks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const auto mark = std::find_if(isolateMarks.begin(), isolateMarks.end(),
                                       [&](std::string_view m) { return text.starts_with(m); });
        if (mark != isolateMarks.end()) {
            text.remove_prefix(mark->size());
            continue;
        }
        kept += text.front();
        text.remove_prefix(1);
    }
    return kept;
}

} // namespace

std::string captionBefore(std::string_view caption, std::string_view text) {
    if (caption.empty()) {
        return std::string(text);
    }
    if (isAscii(caption)) {
        return std::string(caption) + " " + std::string(text);
    }
    // The pop ends every embedding and override the caption opened, closed or not.
    return std::string(firstStrongIsolate) + withoutMarks(caption) + std::string(popIsolate) + " " +
           std::string(text);
}

std::string withoutIsolation(std::string_view shown) {
    return isAscii(shown) ? std::string(shown) : withoutMarks(shown);
}

} // namespace horvane
