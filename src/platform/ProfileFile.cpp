#include "platform/ProfileFile.h"

// Reads and writes single keys of the program's INI profile files with the standard library and
// POSIX only. It does not cache, lock or keep the file open between calls, does not delete keys
// or sections, and does not keep hard links to the file (the file is replaced, not rewritten).
//
// How the file is understood:
// - Lines end at LF; a CR right before the LF (or at the very end of the file) belongs to the line
//   end, so CR LF files read like LF files.
// - A line whose first non-blank character is ';' or '#' is a comment, never a key or section.
//   There are no inline comments: a ';' inside a value is part of the value.
// - A line starting (after blanks) with '[' and holding a ']' is a section header; the name lies
//   between '[' and the first ']', and text after the ']' is ignored. A '[' line without ']' is
//   neither a section nor a key.
// - Any other line with an '=' is a key line: the key is the text before the first '=', the value
//   the text after it. Lines without '=' are kept but are not keys.
// - Blanks (spaces, tabs) around section names, keys and values are ignored.
// - Section and key names match without regard to ASCII letter case.
// - Key lines before the first section belong to no section and are never found.
// - When a section appears more than once only its first occurrence counts, for reading and for
//   writing; within it the first line of a key wins.
// - A value enclosed in one matching pair of double or single quotes is read without that pair,
//   as Windows does. A value ends at a NUL byte, as the program's C-style texts always did.
// - NUL bytes, invalid UTF-8 and very long lines are just bytes: they never stop the other lines
//   from being read.
//
// How a write changes the file (every other byte stays as it was):
// - An existing key line is replaced by "key=value" as a whole, keeping the key's spelling from
//   the file (so "[layout]" / "TxtClkWidth" written by an older version keep their case) and the
//   line's own line end, or lack of one.
// - A new key goes right after the last key line of its section (after the header if the section
//   has no keys). Blank lines and comments that close a section usually introduce the next one,
//   so they stay in front of it.
// - A missing section is appended at the end of the file as "[section]" followed by the key.
// - New lines use CR LF when the file's first line ends in CR LF, else LF; a last line without a
//   line end gets one before anything is appended after it.
// - A CR or LF inside a value is written as a blank. That keeps the rest of the value (a file
//   name on Linux may hold a newline) while making it impossible for a value to add lines, keys
//   or sections to the file. Dropping the rest of the value would lose data silently.
// - Section and key names containing ']', '=', CR or LF are refused, as are empty keys and keys
//   beginning with '[', ';' or '#': they could not be read back or would corrupt the file.
// - A file whose permission bits allow nobody to write it counts as read-only and is refused, as
//   Windows refuses read-only files (checked on the bits because root passes every access()).
// - The new content goes to a temporary file in the same directory, is synced, then renamed over
//   the old file, so a failed write never leaves a half-written or empty file. The file keeps its
//   permission bits (and, as far as allowed, its owner). A symbolic link, or a chain of them, is
//   followed and its final target replaced; the links stay as they are. A missing directory is
//   not created.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace horvane {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the file: [begin, contentEnd) is its text, [contentEnd, end) its line end ("\n",
// "\r\n", or nothing for a last line without one).
struct Line {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == npos ? text.size() : lf + 1;
        std::size_t contentEnd = lf == npos ? text.size() : lf;
        if (contentEnd > pos && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back({pos, contentEnd, end});
        pos = end;
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

ParsedLine parseLine(std::string_view content) {
    const std::string_view text = trim(content);
    if (text.empty() || text[0] == ';' || text[0] == '#') {
        return {};
    }
    if (text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == npos) {
            return {};
        }
        return {LineKind::Section, trim(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == npos) {
        return {};
    }
    return {LineKind::Key, trim(text.substr(0, equals)), trim(text.substr(equals + 1))};
}

// Where a key stands in the first occurrence of its section.
struct KeyPlace {
    bool sectionFound = false;
    std::size_t keyLine = npos;     // first line of the key, npos when missing
    std::size_t insertAfter = npos; // last key line of the section, or its header
    std::string_view keyName;       // the key as spelt in the file
    std::string_view value;
};

KeyPlace findKey(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                 std::string_view key) {
    KeyPlace place;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine line =
            parseLine(text.substr(lines[i].begin, lines[i].contentEnd - lines[i].begin));
        if (line.kind == LineKind::Section) {
            if (inside) {
                break;
            }
            if (equalNoCase(line.name, section)) {
                inside = true;
                place.sectionFound = true;
                place.insertAfter = i;
            }
        } else if (inside && line.kind == LineKind::Key) {
            place.insertAfter = i;
            if (place.keyLine == npos && equalNoCase(line.name, key)) {
                place.keyLine = i;
                place.keyName = line.name;
                place.value = line.value;
            }
        }
    }
    return place;
}

std::string_view readValue(std::string_view stored) {
    std::string_view value = stored.substr(0, stored.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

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

enum class ReadResult { Ok, Missing, Failed };

// Reads a whole regular file. Anything else (directory, device, pipe) fails.
ReadResult readWholeFile(const std::string& path, std::string& content, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = ReadResult::Failed;
    }
    char chunk[65536];
    while (result == ReadResult::Ok) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            content.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            result = ReadResult::Failed;
        }
    }
    ::close(fd);
    return result;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Follows symbolic links (also chains, and relative targets) to the file they end at, which may
// not exist yet. Fails on loops.
std::optional<std::string> followLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current.string();
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return std::nullopt;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;
}

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long mix = static_cast<unsigned long long>(ticks) * 0x9E3779B97F4A7C15ULL ^
                                   (static_cast<unsigned long long>(::getpid()) << 20) ^
                                   counter.fetch_add(1);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (unsigned long long v = mix; suffix.size() < 8; v /= 36) {
        suffix += digits[v % 36];
    }
    return suffix;
}

// Puts content in place of the file at target through a synced temporary file in the same
// directory. old describes the file being replaced, or is null for a new file.
bool replaceFile(const std::string& target, std::string_view content, const struct stat* old) {
    namespace fs = std::filesystem;
    const fs::path targetPath = target;
    const fs::path directory =
        targetPath.parent_path().empty() ? fs::path(".") : targetPath.parent_path();
    const std::string base = targetPath.filename().string().substr(0, 200);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = (directory / ("." + base + "." + uniqueSuffix())).string();
        // New files get the usual 0666 less the umask; replaced files their old bits below.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }

    bool ok = writeAll(fd, content);
    if (ok && old != nullptr) {
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            // Only root may give the file back to its owner; others keep their own ownership.
            [[maybe_unused]] const int ownerKept = ::fchown(fd, old->st_uid, old->st_gid);
        }
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable; the new content is in place either way.
    const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
    return true;
}

bool hasForbiddenChar(std::string_view name) {
    return name.find_first_of("]=\r\n") != npos;
}

bool validSection(std::string_view section) {
    return !hasForbiddenChar(section);
}

bool validKey(std::string_view key) {
    return !key.empty() && !hasForbiddenChar(key) && key[0] != '[' && key[0] != ';' &&
           key[0] != '#';
}

std::string withKey(const std::string& text, std::string_view section, std::string_view key,
                    std::string_view value) {
    const std::vector<Line> lines = splitLines(text);
    const std::size_t firstLf = text.find('\n');
    const std::string newline = (firstLf != npos && firstLf > 0 && text[firstLf - 1] == '\r')
                                    ? std::string("\r\n")
                                    : std::string("\n");
    const KeyPlace place = findKey(text, lines, section, key);

    std::string out;
    if (place.keyLine != npos) {
        const Line& line = lines[place.keyLine];
        out.append(text, 0, line.begin);
        out.append(place.keyName).append("=").append(value);
        out.append(text, line.contentEnd);
        return out;
    }
    const std::size_t at = place.sectionFound ? lines[place.insertAfter].end : text.size();
    out.append(text, 0, at);
    if (!out.empty() && out.back() != '\n') {
        out += newline;
    }
    if (!place.sectionFound) {
        out.append("[").append(section).append("]").append(newline);
    }
    out.append(key).append("=").append(value).append(newline);
    out.append(text, at);
    return out;
}

} // namespace

int readProfileString(const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::string& buffer, int bufferSize,
                      const std::string& path) {
    if (bufferSize <= 0) {
        return 0;
    }
    std::string content;
    struct stat info {};
    std::string_view found = defaultValue;
    if (readWholeFile(path, content, info) == ReadResult::Ok) {
        const KeyPlace place = findKey(content, splitLines(content), trim(section), trim(key));
        if (place.keyLine != npos) {
            found = readValue(place.value);
        }
    }
    const std::size_t size = static_cast<std::size_t>(bufferSize);
    const std::size_t n = cutLength(found, size - 1);
    if (buffer.size() < size) {
        buffer.resize(size, ' ');
    }
    buffer.replace(0, n, found.substr(0, n));
    buffer[n] = '\0';
    return static_cast<int>(n);
}

bool writeProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path) {
    // Each entry is checked and applied as a single write would be, in order, on the content
    // read once; the result then replaces the file in one step.
    bool allValid = true;
    std::vector<ProfileEntry> valid;
    for (const ProfileEntry& entry : entries) {
        const std::string_view sectionName = trim(entry.section);
        const std::string_view keyName = trim(entry.key);
        if (!validSection(sectionName) || !validKey(keyName)) {
            allValid = false;
            continue;
        }
        ProfileEntry safe{std::string(sectionName), std::string(keyName), entry.value};
        for (char& c : safe.value) {
            if (c == '\r' || c == '\n') {
                c = ' ';
            }
        }
        valid.push_back(std::move(safe));
    }
    if (valid.empty()) {
        return allValid;
    }

    const std::optional<std::string> target = followLinks(path);
    if (!target) {
        return false;
    }
    std::string old;
    struct stat info {};
    const ReadResult read = readWholeFile(*target, old, info);
    if (read == ReadResult::Failed) {
        return false;
    }
    const bool exists = read == ReadResult::Ok;
    if (exists && ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(target->c_str(), W_OK) != 0)) {
        return false;
    }
    std::string updated = old;
    for (const ProfileEntry& entry : valid) {
        updated = withKey(updated, entry.section, entry.key, entry.value);
    }
    if (exists && updated == old) {
        return allValid;
    }
    return replaceFile(*target, updated, exists ? &info : nullptr) && allValid;
}

bool writeProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    return writeProfileStrings({{section, key, value}}, path);
}

std::string readProfileValue(const std::string& section, const std::string& key,
                             const std::string& defaultValue, const std::string& path) {
    constexpr int bufferSize = 128;
    std::string buffer(bufferSize, ' ');
    const int count = readProfileString(section, key, defaultValue, buffer, bufferSize, path);
    return buffer.substr(0, static_cast<std::size_t>(count > 0 ? count : 0));
}

} // namespace horvane
