#pragma once

#include <string_view>

namespace horvane {

// Letter case as the settings files, their booleans and the time servers' replies all use it:
// only the ASCII letters A-Z and a-z pair up. Every other byte, including each byte of a UTF-8
// letter, matches only itself, so a comparison never depends on the user's locale.

inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when a and b are the same text but for the case of ASCII letters.
inline bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace horvane
