#pragma once

#include <string>
#include <string_view>

namespace horvane {

// Reads numbers held as text the way the whole program does: blanks anywhere
// are ignored, then an optional sign, digits, an optional decimal point and
// fraction are taken; reading stops at the first character that cannot continue
// the number. A text that does not begin with a number reads as 0.
double leadingNumber(std::string_view text);
// As leadingNumber, but a text that does not begin with a number reads as NaN, so
// that a box holding no number can be told from one holding 0.
double leadingNumberOrNaN(std::string_view text);

// Reads a stored value that must be a number and nothing else (blanks around it
// allowed, optional sign and fraction). Returns false, leaving out untouched,
// for an empty text, a word, or trailing characters.
bool parseNumber(std::string_view text, double& out);

// Converts a real to a whole number within [low, high], halves to even; false
// when the value lies outside or is not finite.
bool toWholeNumber(double value, long long low, long long high, long long& out);

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// Writes a number as plain decimal text: whole numbers without a decimal point,
// others with as many digits as they need ("29.5", "-8", "8.25").
std::string numberText(double value);

} // namespace horvane
