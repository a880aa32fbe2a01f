#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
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

// The dialogs were drawn in twips, 15 to a pixel at 96 per inch; the platform places controls in
// pixels. Every dialog converts its drawing here, so all of them agree on the scale.
constexpr double twipsPerPixel = 15.0;

inline double pixelsOfTwips(double value) {
    return value / twipsPerPixel;
}

inline Rect twips(double left, double top, double width, double height) {
    return {pixelsOfTwips(left), pixelsOfTwips(top), pixelsOfTwips(width), pixelsOfTwips(height)};
}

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

// A loaded picture. The platform keeps the pixels; the core only needs its size
// in hundredths of a millimetre and a way to hand it back for drawing.
struct Picture {
    std::string path;
    double widthHiMetric = 0;
    double heightHiMetric = 0;
    // Where the loader scaled the picture down to the size it was asked for, that size, in
    // pixels: a larger drawing needs the picture loaded again. Empty when data holds the
    // picture at its own size.
    Size scaledTo;
    std::shared_ptr<const void> data; // owned by the platform that loaded it
};

// A picture's side in whole hundredths of a millimetre, as the system's pictures report it:
// pixels at 96 per inch, halves rounded away from zero. The size boxes divide this figure
// back, so rounding it here is what makes them show a 4607-pixel side as 4608.
inline double hiMetricOfPixels(int pixels) {
    return static_cast<double>(std::lround(pixels * 2540.0 / 96.0));
}

} // namespace horvane
