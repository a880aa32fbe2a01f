// Feeds arbitrary text to the number readers, and the numbers they make (plus the input's first
// eight bytes taken as a double) to the rounding and writing helpers. Checks what NumberText.h
// promises, cheaply:
// - leadingNumber is finite, ignores blanks wherever they stand, stops at the first character
//   that cannot continue a number, and a leading minus negates it;
// - parseNumber agrees with leadingNumber when it accepts, accepts nothing with a trailing word
//   and leaves its output alone when it refuses;
// - roundHalfEven gives the nearest whole number, halves to the even one, symmetric in sign;
// - toWholeNumber accepts exactly the finite values whose rounding lies in range;
// - numberText writes whole numbers below 1e15 exactly and without a point, and numbers of a
//   size the program shows as plain decimals that read back (almost) the same and write again
//   the same.

#include "base/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace horvane;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "NumberTextFuzz: %s\n", what);
        std::abort();
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (!isBlank(c)) {
            out += c;
        }
    }
    return out;
}

bool isPlainDecimal(const std::string& text) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const std::size_t digitsFrom = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == digitsFrom) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionFrom = ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == fractionFrom) {
            return false;
        }
    }
    return i == text.size();
}

void checkRounding(double value) {
    const double rounded = roundHalfEven(value);
    if (!std::isfinite(value)) {
        check(std::isnan(value) ? std::isnan(rounded) : rounded == value,
              "roundHalfEven changes a value that is not finite");
        return;
    }
    check(rounded == std::floor(rounded), "roundHalfEven gives a fraction");
    const double distance = std::fabs(rounded - value);
    check(distance <= 0.5, "roundHalfEven is not the nearest whole number");
    check(distance < 0.5 || std::fmod(rounded, 2.0) == 0.0, "roundHalfEven sends a half to odd");
    check(roundHalfEven(-value) == -rounded, "roundHalfEven depends on the sign");
}

void checkWhole(double value, long long low, long long high) {
    constexpr long long untouched = 0x5A5A5A5A;
    long long out = untouched;
    const bool ok = toWholeNumber(value, low, high, out);
    const double rounded = roundHalfEven(value);
    const bool inRange = std::isfinite(value) && rounded >= static_cast<double>(low) &&
                         rounded <= static_cast<double>(high);
    check(ok == inRange, "toWholeNumber accepts or refuses against its range");
    if (ok) {
        check(out >= low && out <= high && static_cast<double>(out) == rounded,
              "toWholeNumber gives another number than the rounded one");
    } else {
        check(out == untouched, "a refused toWholeNumber changes its output");
    }
}

void checkNumberText(double value) {
    if (!std::isfinite(value)) {
        (void)numberText(value);
        return;
    }
    const std::string text = numberText(value);
    const double size = std::fabs(value);
    if (value == std::floor(value) && size < 1e15) {
        double back = 0;
        check(text.find('.') == std::string::npos && parseNumber(text, back) && back == value,
              "numberText does not write a whole number exactly");
    }
    // Outside this band %.15g turns to exponent form ("1e-05", "1e+15"), which the readers
    // stop at; the program's positions and sizes stay well inside it.
    if (size == 0 || (size >= 1e-4 && size < 1e14)) {
        check(isPlainDecimal(text), "numberText does not write a plain decimal");
    }
    if (isPlainDecimal(text)) {
        double back = 0;
        check(parseNumber(text, back), "a plain decimal from numberText does not parse");
        check(std::fabs(back - value) <= size * 1e-14, "numberText loses more than rounding");
        check(numberText(back) == text, "numberText of its own read-back differs");
    }
}

void checkText(std::string_view text) {
    const double lead = leadingNumber(text);
    check(std::isfinite(lead), "leadingNumber is not finite");
    const std::string bare = withoutBlanks(text);
    check(leadingNumber(bare) == lead, "blanks change leadingNumber");
    check(leadingNumber(std::string(text) + "x") == lead, "leadingNumber reads past a word");
    if (!bare.empty() && (isDigit(bare[0]) || bare[0] == '.')) {
        check(leadingNumber("-" + std::string(text)) == -lead, "a minus does not negate");
    }

    constexpr double untouched = 12345.678;
    double parsed = untouched;
    if (parseNumber(text, parsed)) {
        check(parsed == lead, "parseNumber and leadingNumber disagree");
        check(bare.find_first_not_of("+-.0123456789") == std::string::npos,
              "parseNumber accepts a character that is no part of a number");
        double again = untouched;
        check(!parseNumber(std::string(text) + "x", again) && again == untouched,
              "parseNumber accepts a trailing word");
    } else {
        check(parsed == untouched, "a refused parseNumber changes its output");
        check(bare.empty() || bare.find_first_not_of("0123456789") != std::string::npos,
              "parseNumber refuses plain digits");
    }

    checkRounding(lead);
    checkNumberText(lead);
    // The ranges the program reads check boxes, ports and settings through.
    checkWhole(lead, 0, 2);
    checkWhole(lead, -32768, 32767);
    checkWhole(lead, -2147483648LL, 2147483647LL);
    checkWhole(lead, 0, 255);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkText(input);
    // Each line on its own too, as settings files and text boxes hold them.
    for (std::size_t pos = 0, count = 0; pos < input.size() && count < 16; ++count) {
        std::size_t end = input.find('\n', pos);
        end = end == std::string_view::npos ? input.size() : end;
        if (pos != 0 || end != input.size()) {
            checkText(input.substr(pos, end - pos));
        }
        pos = end + 1;
    }

    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkRounding(raw);
        checkNumberText(raw);
        // Bounds from the next bytes, kept where doubles still hold every whole number.
        long long bounds[2] = {0, 0};
        if (size >= sizeof(double) + sizeof bounds) {
            std::memcpy(bounds, data + sizeof(double), sizeof bounds);
            for (long long& bound : bounds) {
                bound %= (1LL << 53);
            }
        }
        checkWhole(raw, bounds[0], bounds[1]);
        checkWhole(raw, -32768, 32767);
    }
    return 0;
}
