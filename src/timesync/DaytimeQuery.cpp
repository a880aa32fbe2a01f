#include "timesync/DaytimeQuery.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace horvane {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view leftOf(std::string_view text, std::size_t count) {
    return text.substr(0, std::min(count, text.size()));
}

std::string_view rightOf(std::string_view text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

// The value of a run of digits; -1 when the text is empty or holds anything else.
int digitsValue(std::string_view text) {
    if (text.empty()) {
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
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', i), text.size());
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// 1..12 for an English three-letter month abbreviation, 0 for anything else.
int monthOf(std::string_view word) {
    static constexpr std::array<std::string_view, 12> months{
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    if (word.size() != 3) {
        return 0;
    }
    const std::string folded{lower(word[0]), lower(word[1]), lower(word[2])};
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (months[i] == folded) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int daysIn(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

} // namespace

void DaytimeQuery::start() {
    m_line.clear();
    m_handedOver = false;
}

std::optional<std::string> DaytimeQuery::gather(std::string_view data) {
    if (m_handedOver) {
        return std::nullopt;
    }
    for (const char c : data) {
        if (isLineEnd(c)) {
            // Some servers open with a line end; only the first line with text counts.
            if (m_line.empty()) {
                continue;
            }
            return handOver();
        }
        m_line += c;
        if (m_line.size() == replyLength) {
            return handOver();
        }
    }
    return std::nullopt;
}

std::optional<std::string> DaytimeQuery::finish() {
    if (m_handedOver || m_line.empty()) {
        return std::nullopt;
    }
    return handOver();
}

std::optional<std::string> DaytimeQuery::handOver() {
    m_handedOver = true;
    return std::exchange(m_line, std::string());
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
    const std::vector<std::string_view> words = blankSeparated(piece);
    if (words.size() != 3 || words[1].size() > 2 || words[2].size() != 4) {
        return std::nullopt;
    }
    const CalendarDate date{digitsValue(words[2]), monthOf(words[0]), digitsValue(words[1])};
    if (date.month == 0 || date.year < 1 || date.day < 1 ||
        date.day > daysIn(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

} // namespace horvane
