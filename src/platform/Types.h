#pragma once

#include <cstdint>
#include <string>

// Small value types shared by the core and the platform adapters.

namespace horvane {

// A 24-bit colour with red in the low byte, then green, then blue (&H00BBGGRR&).
using Colour = std::int32_t;

constexpr Colour rgb(int r, int g, int b) {
    return (b << 16) | (g << 8) | r;
}
constexpr int redOf(Colour c) {
    return c & 0xFF;
}
constexpr int greenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr int blueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

struct FontSpec {
    std::string name;
    bool bold = false;
    bool italic = false;
    double size = 8.25;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum class Alignment : std::int16_t { Left = 0, Right = 1, Center = 2 };

enum class MessageIcon { None, Error, Warning, Information };

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// Window geometry in pixels. Fractions are kept: the layout boxes accept them.
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

// A local wall-clock moment, broken down the way the clock formats it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int weekday = 6; // 0 Sunday .. 6 Saturday
    bool operator==(const LocalDateTime&) const = default;
};

enum class Stacking { OnTop, Normal, OnBottom };

} // namespace horvane
