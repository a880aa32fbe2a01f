#include "ini/ProfileSnapshot.h"

#include "files/WholeFile.h"

#include <string_view>

namespace horvane {

namespace {

// The program's read buffer: 127 bytes and the NUL.
constexpr int standardBufferSize = 128;

// Length of text cut to at most limit bytes without splitting a UTF-8 character. Bytes that are
// not valid UTF-8 are cut at the limit.
std::size_t cutLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t n = limit;
    const auto continuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    // A character has at most three continuation bytes after its first byte.
    for (int back = 0; back < 3 && n > 0 && continuation(n); ++back) {
        --n;
    }
    if (continuation(n)) {
        return limit;
    }
    return n;
}

ProfileSnapshot::Refusal refusalOf(WholeFile::Refusal refusal) {
    switch (refusal) {
    case WholeFile::Refusal::NotAFile:
        return ProfileSnapshot::Refusal::NotAFile;
    case WholeFile::Refusal::TooLarge:
        return ProfileSnapshot::Refusal::TooLarge;
    case WholeFile::Refusal::Unreadable:
        break;
    }
    return ProfileSnapshot::Refusal::Unreadable;
}

} // namespace

ProfileSnapshot ProfileSnapshot::refused(Refusal why) {
    ProfileSnapshot snapshot(Found::Refused, std::nullopt, false, false);
    snapshot.m_refusal = why;
    return snapshot;
}

ProfileSnapshot ProfileSnapshot::read(const std::string& path) {
    // Keeps only the lines that can answer a read, so that blank lines, comments and other text
    // cost no memory: a file of any size is read once at the speed of the disk. The first line
    // is always kept, since it may start with a byte order mark.
    std::string kept;
    std::string line;
    bool first = true;
    bool holdsText = false;
    char lastByte = 0;
    const auto keep = [&] {
        std::string_view content = line;
        content.remove_suffix(content.ends_with('\n') ? 1 : 0);
        content.remove_suffix(content.ends_with('\r') ? 1 : 0);
        if (first || ProfileText::countsForReading(content)) {
            kept += line;
        }
        first = false;
        line.clear();
    };
    const auto take = [&](std::string_view piece) {
        holdsText = holdsText || piece.find_first_not_of(" \t\r\n") != std::string_view::npos;
        if (!piece.empty()) {
            lastByte = piece.back();
        }
        while (!piece.empty()) {
            if (line.empty() && piece.front() == '\n' && !first) {
                piece.remove_prefix(1); // an empty line, the bulk of some files
                continue;
            }
            const std::size_t lf = piece.find('\n');
            const std::size_t end = lf == std::string_view::npos ? piece.size() : lf + 1;
            line.append(piece.substr(0, end));
            piece.remove_prefix(end);
            if (line.back() == '\n') {
                keep();
            }
        }
    };
    switch (WholeFile::readPieces(path, take)) {
    case WholeFile::Status::Missing:
        return ProfileSnapshot(Found::Missing, std::nullopt, false, false);
    case WholeFile::Status::Failed:
        return refused(refusalOf(WholeFile::refusalOf(path)));
    case WholeFile::Status::Read:
        break;
    }
    if (!line.empty()) {
        keep();
    }
    ProfileText text(std::move(kept));
    if (text.tooLong()) {
        return refused(Refusal::TooManyLines);
    }
    return ProfileSnapshot(Found::Read, std::move(text), holdsText,
                           lastByte == '\n' || lastByte == '\r');
}

int ProfileSnapshot::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue, std::string& buffer,
                                int bufferSize) const {
    if (bufferSize <= 0) {
        return 0;
    }
    std::string_view found = defaultValue;
    if (m_text) {
        found = m_text->find(section, key).value_or(found);
    }
    const auto size = static_cast<std::size_t>(bufferSize);
    const std::size_t n = cutLength(found, size - 1);
    if (buffer.size() < size) {
        buffer.resize(size, ' ');
    }
    buffer.replace(0, n, found.substr(0, n));
    buffer[n] = '\0';
    return static_cast<int>(n);
}

std::string ProfileSnapshot::value(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const {
    std::string buffer(standardBufferSize, ' ');
    const int count = readString(section, key, defaultValue, buffer, standardBufferSize);
    return buffer.substr(0, static_cast<std::size_t>(count));
}

std::string ProfileSnapshot::wholeValue(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
    if (!m_text) {
        return defaultValue;
    }
    return std::string(m_text->find(section, key).value_or(defaultValue));
}

} // namespace horvane
