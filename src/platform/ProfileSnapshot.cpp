#include "platform/ProfileSnapshot.h"

#include "platform/WholeFile.h"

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

} // namespace

ProfileSnapshot ProfileSnapshot::read(const std::string& path) {
    std::string content;
    struct stat info {};
    if (WholeFile::read(path, content, info) != WholeFile::Status::Read) {
        return ProfileSnapshot(std::nullopt);
    }
    return ProfileSnapshot(ProfileText(std::move(content)));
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
