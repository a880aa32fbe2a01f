#include "base/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace horvane {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Collects the longest prefix of text (blanks dropped) that forms sign, digits,
// point, digits. Returns the number of digits taken and the end position.
std::string numberPrefix(std::string_view text, std::size_t& end, int& digits) {
    std::string out;
    digits = 0;
    bool seenSign = false;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isBlank(c)) {
            continue;
        }
        if ((c == '+' || c == '-') && !seenSign && out.empty()) {
            seenSign = true;
            out += c;
            continue;
        }
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            out += c;
            continue;
        }
        if (isDigit(c)) {
            ++digits;
            out += c;
            continue;
        }
        break;
    }
    end = i;
    return out;
}

double toDouble(const std::string& digitsText) {
    double value = std::strtod(digitsText.c_str(), nullptr);
    if (!std::isfinite(value)) {
        value = value < 0 ? -DBL_MAX : DBL_MAX;
    }
    return value;
}

} // namespace

double leadingNumber(std::string_view text) {
    const double number = leadingNumberOrNaN(text);
    return std::isnan(number) ? 0.0 : number;
}

double leadingNumberOrNaN(std::string_view text) {
    std::size_t end = 0;
    int digits = 0;
    const std::string prefix = numberPrefix(text, end, digits);
    if (digits == 0) {
        return std::nan("");
    }
    return toDouble(prefix);
}

bool parseNumber(std::string_view text, double& out) {
    std::size_t end = 0;
    int digits = 0;
    const std::string prefix = numberPrefix(text, end, digits);
    if (digits == 0 || end != text.size()) {
        return false;
    }
    out = toDouble(prefix);
    return true;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    if (fraction < 0.5) {
        return floorValue;
    }
    if (fraction > 0.5) {
        return floorValue + 1.0;
    }
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

bool toWholeNumber(double value, long long low, long long high, long long& out) {
    if (!std::isfinite(value)) {
        return false;
    }
    const double rounded = roundHalfEven(value);
    // Compared as integers once the value is known to fit one: the bounds may
    // not be exact as doubles.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (rounded < -limit || rounded >= limit) {
        return false;
    }
    const auto whole = static_cast<long long>(rounded);
    if (whole < low || whole > high) {
        return false;
    }
    out = whole;
    return true;
}

std::string numberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    if (!std::isfinite(value) || std::strchr(buffer, 'e') == nullptr) {
        return buffer;
    }
    // Very large or very small: the same 15 significant digits without an
    // exponent, which the number readers would stop at. The exponent is the one
    // printf chose for those digits: the logarithm of a value just below a power
    // of ten can round up to that power and would move the digits by a place.
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const int decimals = exponent >= 15 ? 0 : 14 - exponent;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

} // namespace horvane
