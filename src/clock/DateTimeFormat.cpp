/*
 * Formats a date or a time by scanning the format once from left to right. At each position the
 * token table is tried in order and the first spelling that matches is taken; characters that
 * match no token are copied unchanged. A token of the other kind is copied as written. Every other
 * token is replaced with a number padded by twoDigits or fourDigits, a name from RegionalNames, or
 * an "am"/"pm" marker.
 */
#include "clock/DateTimeFormat.h"

#include <array>
#include <string_view>

namespace horvane {

namespace {

enum class Token {
    WeekdayName,
    Day,
    MonthName,
    ShortYear,
    LongYear,
    Hour,
    MonthOrMinute,
    Second,
    AmPm,
};

struct TokenText {
    std::string_view text;
    Token token;
};

// Longer spellings come before their prefixes so the first match is the longest.
// "mm" is one token for both kinds; its meaning is settled when it is written.
constexpr std::array<TokenText, 9> kTokens{{
    {"dddd", Token::WeekdayName},
    {"dd", Token::Day},
    {"mmmm", Token::MonthName},
    {"mm", Token::MonthOrMinute},
    {"yyyy", Token::LongYear},
    {"yy", Token::ShortYear},
    {"hh", Token::Hour},
    {"ss", Token::Second},
    {"am/pm", Token::AmPm},
}};

// The whole format is searched for this once, so an "hh" placed before "am/pm" is already on the
// twelve-hour clock: "hh:mm am/pm" at 13:05 gives "01:05 pm".
constexpr std::string_view kAmPm = "am/pm";

bool isDateToken(Token token) {
    switch (token) {
    case Token::WeekdayName:
    case Token::Day:
    case Token::MonthName:
    case Token::ShortYear:
    case Token::LongYear:
        return true;
    default:
        return false;
    }
}

bool isTimeToken(Token token) {
    return token == Token::Hour || token == Token::Second || token == Token::AmPm;
}

// Only non-negative values are padded: 7 gives "0007", and 12345 is written in full.
std::string fourDigits(int value) {
    std::string text = std::to_string(value);
    if (value >= 0 && text.size() < 4) {
        text.insert(0, 4 - text.size(), '0');
    }
    return text;
}

// Folds 0..23 onto the clock face: 0 gives 12, 12 stays 12, 13 gives 1.
int twelveHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

} // namespace

// One leading zero only for 0..9: 7 gives "07"; 123 and negative values are written as
// std::to_string writes them.
std::string twoDigits(int value) {
    if (value >= 0 && value < 10) {
        return {'0', static_cast<char>('0' + value)};
    }
    return std::to_string(value);
}

std::string formatDateTime(const std::string& format, FormatKind kind, const LocalDateTime& when,
                           const RegionalNames& names) {
    const bool isDate = kind == FormatKind::Date;
    const bool twelveHourClock = format.find(kAmPm) != std::string::npos;
    const std::string_view rest(format);

    std::string out;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const TokenText* match = nullptr;
        for (const TokenText& candidate : kTokens) {
            // The first candidate that matches wins, which is why the table's order matters:
            // "mmmm" is found before "mm" is tried.
            if (rest.substr(pos).starts_with(candidate.text)) {
                match = &candidate;
                break;
            }
        }
        if (match == nullptr) {
            out += rest[pos];
            ++pos;
            continue;
        }
        pos += match->text.size();

        const Token token = match->token;
        // For example, "ss" in a date format is copied as "ss", and "dd" in a time format stays
        // "dd".
        if ((isDateToken(token) && !isDate) || (isTimeToken(token) && isDate)) {
            out += match->text;
            continue;
        }
        switch (token) {
        case Token::WeekdayName:
            out += names.weekdayName(when.weekday);
            break;
        case Token::Day:
            out += twoDigits(when.day);
            break;
        case Token::MonthName:
            out += names.monthName(when.month);
            break;
        case Token::ShortYear:
            out += twoDigits(when.year % 100);
            break;
        case Token::LongYear:
            out += fourDigits(when.year);
            break;
        case Token::MonthOrMinute:
            // "mm" in "dd.mm.yy" is the month, and in "hh:mm" it is the minutes.
            out += twoDigits(isDate ? when.month : when.minute);
            break;
        case Token::Hour:
            out += twoDigits(twelveHourClock ? twelveHour(when.hour) : when.hour);
            break;
        case Token::Second:
            out += twoDigits(when.second);
            break;
        case Token::AmPm:
            // Hour 0 gives "am", and 12 through 23 give "pm".
            out += when.hour < 12 ? "am" : "pm";
            break;
        }
    }
    return out;
}

} // namespace horvane
