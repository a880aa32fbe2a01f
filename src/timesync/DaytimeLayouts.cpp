#include "timesync/DaytimeLayouts.h"

#include "base/LetterCase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace horvane {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view leftOf(std::string_view text, std::size_t count) {
    return text.substr(0, std::min(count, text.size()));
}

std::string_view rightOf(std::string_view text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

// The value of a run of digits; -1 when the text is empty or holds anything else.
int digitsValue(std::string_view text) {
    if (text.empty() || text.size() > 9) {
        return -1;
    }
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> blankSeparated(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') {
            ++end;
        }
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// 1..12 for an English three-letter month abbreviation in any letter case, 0
// for anything else.
int monthOf(std::string_view word) {
    static constexpr std::array<std::string_view, 12> months{
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (equalNoCase(word, months[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// "nn-nn-nn", as NIST writes year, month and day.
bool readTwoDigitTriple(std::string_view text, char separator, int (&parts)[3]) {
    if (text.size() != 8 || text[2] != separator || text[5] != separator) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        parts[i] = digitsValue(text.substr(static_cast<std::size_t>(i) * 3, 2));
        if (parts[i] < 0) {
            return false;
        }
    }
    return true;
}

// NIST's day number is the Modified Julian Date, which started on 1858-11-17.
constexpr long long modifiedJulianDayOf1970 = 40587;

// "JJJJJ YY-MM-DD HH:MM:SS TT L H msADV UTC(NIST) OTM": the day number gives
// the century the two-digit year leaves open, and must name the same day.
std::optional<DaytimeReading> readNist(const std::vector<std::string_view>& words) {
    if (words.size() < 4 || words[0].size() != 5 || digitsValue(words[0]) < 0 ||
        std::find(words.begin() + 3, words.end(), "UTC(NIST)") == words.end()) {
        return std::nullopt;
    }
    int ymd[3];
    const std::optional<ClockTime> time = readTimePiece(words[2]);
    if (!readTwoDigitTriple(words[1], '-', ymd) || !time) {
        return std::nullopt;
    }
    const CalendarDate date = dateOfDayNumber(digitsValue(words[0]) - modifiedJulianDayOf1970);
    if (date.year % 100 != ymd[0] || date.month != ymd[1] || date.day != ymd[2]) {
        return std::nullopt;
    }
    return DaytimeReading{date, time, 0};
}

// "UTC", "GMT" or "Z" in any letter case, or a numeric offset "+hhmm" or
// "+hh:mm" (or with "-"): seconds east of UTC.
std::optional<int> zoneOffsetOf(std::string_view zone) {
    if (equalNoCase(zone, "UTC") || equalNoCase(zone, "GMT") || equalNoCase(zone, "Z")) {
        return 0;
    }
    if (zone.size() < 5 || (zone[0] != '+' && zone[0] != '-')) {
        return std::nullopt;
    }
    std::string_view minutesText = zone.substr(3);
    if (zone.size() == 6 && minutesText.front() == ':') {
        minutesText.remove_prefix(1);
    }
    const int hours = digitsValue(zone.substr(1, 2));
    const int minutes = minutesText.size() == 2 ? digitsValue(minutesText) : -1;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return std::nullopt;
    }
    const int offset = (hours * 60 + minutes) * 60;
    return zone[0] == '-' ? -offset : offset;
}

// "DD MMM YYYY HH:MM:SS ZONE", as xinetd's own daytime service writes it.
std::optional<DaytimeReading> readXinetd(const std::vector<std::string_view>& words) {
    if (words.size() != 5 || words[0].size() > 2 || words[2].size() != 4) {
        return std::nullopt;
    }
    const CalendarDate date{digitsValue(words[2]), monthOf(words[1]), digitsValue(words[0])};
    const std::optional<ClockTime> time = readTimePiece(words[3]);
    const std::optional<int> offset = zoneOffsetOf(words[4]);
    if (date.year < 1 || !isRealDate(date) || !time || !offset) {
        return std::nullopt;
    }
    return DaytimeReading{date, time, offset};
}

} // namespace

DaytimeReading DaytimeLayouts::read(std::string_view line) {
    const std::vector<std::string_view> words = blankSeparated(line);
    if (std::optional<DaytimeReading> nist = readNist(words)) {
        return *nist;
    }
    if (std::optional<DaytimeReading> xinetd = readXinetd(words)) {
        return *xinetd;
    }
    const std::string_view ctime = leftOf(line, ctimeLength);
    return {readDatePiece(datePieceOf(ctime)), readTimePiece(timePieceOf(ctime)), std::nullopt};
}

std::string datePieceOf(std::string_view reply) {
    std::string piece(rightOf(leftOf(reply, 10), 6));
    piece += ' ';
    piece += rightOf(reply, 4);
    return piece;
}

std::string timePieceOf(std::string_view reply) {
    return std::string(leftOf(rightOf(reply, 13), 8));
}

std::optional<ClockTime> readTimePiece(std::string_view piece) {
    if (piece.size() != 8 || piece[2] != ':' || piece[5] != ':') {
        return std::nullopt;
    }
    const ClockTime time{digitsValue(piece.substr(0, 2)), digitsValue(piece.substr(3, 2)),
                         digitsValue(piece.substr(6, 2))};
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 59) {
        return std::nullopt;
    }
    return time;
}

std::optional<CalendarDate> readDatePiece(std::string_view piece) {
    // The ctime layout separates its date with blanks only.
    const std::vector<std::string_view> words = blankSeparated(piece);
    if (piece.find('\t') != std::string_view::npos || words.size() != 3 || words[1].size() > 2 ||
        words[2].size() != 4) {
        return std::nullopt;
    }
    const CalendarDate date{digitsValue(words[2]), monthOf(words[0]), digitsValue(words[1])};
    if (date.year < 1 || !isRealDate(date)) {
        return std::nullopt;
    }
    return date;
}

} // namespace horvane
