// Feeds arbitrary bytes to the profile file functions as the content of a settings file. Each
// input is written to one file in this process's own temporary directory, then:
// - a few section/key pairs (some fixed, some taken from the input) are read whole, and cut
//   through buffers from 1 to 128 bytes: a cut read is the whole value's start, never longer
//   than the buffer allows and never ends inside a UTF-8 character; the buffer keeps its size
//   and is touched only up to the terminating NUL; a missing key gives the default, a found one
//   does not depend on it; a reading's value is the 128-byte read;
// - one key is written (names and value picked from the input): names the file could not hold
//   are refused and leave the file alone, others are written, read back as the value after the
//   documented rules (line breaks to blanks, blanks around trimmed, cut at NUL, one pair of
//   quotes dropped), change at most one line of the old text, leave every other pair reading
//   as before and leave no temporary file behind;
// - a reading taken once for many keys (ProfileSnapshot, which keeps only the lines that can
//   answer a read) answers each pair exactly as the rules applied to the whole text do, cut or
//   whole;
// - a batch of a few writes and removals, some of keys the file lacks, leaves the same text as
//   the same entries one after the other;
// - one key is removed (names as for the write): names the file could not hold are refused and
//   leave the file alone, others succeed, take whole lines of the old text and nothing else,
//   leave the key reading as missing, every other pair reading as before and no temporary file
//   behind.

#include "ini/ProfileFile.h"
#include "ini/ProfileSnapshot.h"
#include "ini/ProfileText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using horvane::ProfileEntry;
using horvane::ProfileSnapshot;
using horvane::ProfileText;
using horvane::writeProfileStrings;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "ProfileFileFuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fail(what);
    }
}

// The per-process directory and the one file in it, removed at exit.
class Scratch {
public:
    Scratch() {
        std::string name =
            (std::filesystem::temp_directory_path() / "horvane-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            fail("cannot make a temporary directory");
        }
        m_dir = name;
        m_file = m_dir + "/settings.ini";
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
    const std::string& dir() const { return m_dir; }
    const std::string& file() const { return m_file; }

private:
    std::string m_dir;
    std::string m_file;
};

void put(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0, "cannot open the input file");
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        check(put > 0, "cannot write the input file");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    ::close(fd);
}

std::string get(const std::string& path) {
    std::string content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    check(fd >= 0, "the file is gone");
    char chunk[65536];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        content.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

std::size_t entriesIn(const std::string& dir) {
    DIR* listing = ::opendir(dir.c_str());
    check(listing != nullptr, "cannot list the temporary directory");
    std::size_t count = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        count += (name != "." && name != "..") ? 1 : 0;
    }
    ::closedir(listing);
    return count;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size()) {
        return false;
    }
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence (by its bit pattern) starting at i, or 0.
std::size_t characterAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF7   ? 4
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xC0 && lead <= 0xDF ? 2
                                                              : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(text[i + k])) {
            return 0;
        }
    }
    return length;
}

// True when position cut of text lies inside a multi-byte character.
bool splitsCharacter(std::string_view text, std::size_t cut) {
    const std::size_t from = cut >= 3 ? cut - 3 : 0;
    for (std::size_t i = from; i < cut; ++i) {
        if (i + characterAt(text, i) > cut) {
            return true;
        }
    }
    return false;
}

// What a read gives back for a value written as one key.
std::string readBackOf(const std::string& written) {
    std::string value = written;
    for (char& c : value) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    std::string_view view = trim(value);
    view = view.substr(0, view.find('\0'));
    if (view.size() >= 2 && (view.front() == '"' || view.front() == '\'') &&
        view.back() == view.front()) {
        view = view.substr(1, view.size() - 2);
    }
    return std::string(view);
}

bool writable(std::string_view section, std::string_view key) {
    section = trim(section);
    key = trim(key);
    constexpr std::string_view forbidden = "]=\r\n";
    return section.find_first_of(forbidden) == std::string_view::npos && !key.empty() &&
           key.find_first_of(forbidden) == std::string_view::npos && key[0] != '[' &&
           key[0] != ';' && key[0] != '#';
}

// The whole value: a buffer larger than anything the file or the default could hold.
std::string readWhole(const std::string& section, const std::string& key,
                      const std::string& defaultValue, const std::string& path,
                      std::size_t fileSize) {
    const int size = static_cast<int>(fileSize + defaultValue.size() + 16);
    std::string buffer;
    const int n = ProfileSnapshot::read(path).readString(section, key, defaultValue, buffer, size);
    check(n >= 0 && n < size, "a whole read overflows its buffer");
    check(buffer.size() == static_cast<std::size_t>(size), "a read does not size the buffer");
    check(buffer[static_cast<std::size_t>(n)] == '\0', "a read does not end with NUL");
    return buffer.substr(0, static_cast<std::size_t>(n));
}

std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return h;
}

// The next few bits of the input's hash, as a number below bound.
struct Picker {
    std::uint64_t state;
    std::size_t below(std::size_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return bound == 0 ? 0 : static_cast<std::size_t>((state >> 33) % bound);
    }
};

using Pair = std::pair<std::string, std::string>;

// Section and key names as spelt in the file (blanks included), first ones first.
std::vector<Pair> pairsIn(std::string_view text, std::size_t limit) {
    std::vector<Pair> pairs;
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size() && pairs.size() < limit) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string_view content = trim(line);
        if (!content.empty() && content[0] == '[') {
            section = std::string(content.substr(1, content.find(']') - 1));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            pairs.emplace_back(section, std::string(line.substr(0, equals)));
        }
    }
    return pairs;
}

const Pair fixedPairs[] = {
    {"Layout", "TxtClkWidth"},    {"settings", "CHKDATEDISPLAY"}, {" Cosmetics\t", " FontName "},
    {"NTPSetup", "txtNTPServer"}, {"Popups", "Missing"},          {"", "a"},
};

const char* const oddNames[] = {"", "  ", "a]b", "k=v", "[x", ";x", "#x", "a\nb", "a\rb", "\t[s"};

void checkCutReads(const Pair& pair, const std::string& defaultValue, const std::string& whole,
                   const std::string& path, Picker& pick) {
    // Tiny buffers, the program's 128, and a few cuts somewhere along the value; buffers
    // larger than the value all give the whole of it, so one of them is enough.
    std::vector<int> sizes = {128};
    for (const int tiny : {1, 2, 3, 4, 5}) {
        if (static_cast<std::size_t>(tiny) <= whole.size() + 1) {
            sizes.push_back(tiny);
        }
    }
    for (int extra = 0; extra < 3; ++extra) {
        sizes.push_back(static_cast<int>(1 + pick.below(whole.size() + 2)));
    }
    for (const int size : sizes) {
        const std::size_t capacity = std::max<std::size_t>(static_cast<std::size_t>(size), 130);
        std::string buffer(capacity, '~');
        const int n = ProfileSnapshot::read(path).readString(pair.first, pair.second, defaultValue,
                                                             buffer, size);
        check(n >= 0 && n <= size - 1, "a read copies more than the buffer holds");
        const auto count = static_cast<std::size_t>(n);
        check(buffer.size() == capacity, "a read changes the size of a large enough buffer");
        check(buffer[count] == '\0', "a cut read does not end with NUL");
        check(buffer.find_first_not_of('~', count + 1) == std::string::npos,
              "a read writes past its NUL");
        check(whole.compare(0, count, buffer, 0, count) == 0 && count <= whole.size(),
              "a cut read is not the start of the whole value");
        if (whole.size() <= static_cast<std::size_t>(size - 1)) {
            check(count == whole.size(), "a value that fits is cut");
        } else {
            check(count + 3 >= static_cast<std::size_t>(size - 1), "a read cuts too much");
            check(!splitsCharacter(whole, count), "a read splits a UTF-8 character");
        }
    }
}

// Removes one key from the file holding input, whose pairs read as before.
void checkRemoval(const std::vector<Pair>& pairs, const std::vector<std::string>& before,
                  std::string_view input, const Scratch& scratch, Picker& pick) {
    const std::string& path = scratch.file();
    Pair target = pairs[pick.below(pairs.size())];
    if (pick.below(4) == 0) {
        (pick.below(2) == 0 ? target.first : target.second) =
            oddNames[pick.below(std::size(oddNames))];
    }
    const bool valid = writable(target.first, target.second);
    const bool removed =
        horvane::writeProfileStrings({ProfileEntry::removal(target.first, target.second)}, path);
    check(removed == valid, "a removal is refused or taken against the naming rules");
    check(entriesIn(scratch.dir()) == 1, "a removal leaves a temporary file behind");
    const std::string after = get(path);
    if (!removed) {
        check(after == input, "a refused removal changes the file");
        put(path, input);
        return;
    }
    check(readWhole(target.first, target.second, "DEF", path, after.size()) == "DEF",
          "a removed key still reads");

    // The text left is the old one without some of its lines, each whole with its line end.
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t lf = input.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? input.size() : lf + 1;
        const std::string_view line = input.substr(pos, end - pos);
        if (after.compare(kept, line.size(), line) == 0) {
            kept += line.size();
        } else {
            check(line.find('=') != std::string_view::npos, "a removal takes a line of no key");
        }
        pos = end;
    }
    check(kept == after.size(), "a removal adds or changes bytes");

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (sameName(pairs[i].first, target.first) && sameName(pairs[i].second, target.second)) {
            continue;
        }
        check(readWhole(pairs[i].first, pairs[i].second, "DEF", path, after.size()) == before[i],
              "a removal changes another key");
    }
    put(path, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string& path = scratch.file();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    put(path, input);
    Picker pick{hashOf(input)};

    std::vector<Pair> pairs = pairsIn(input, 3);
    pairs.push_back(fixedPairs[pick.below(std::size(fixedPairs))]);
    pairs.push_back(fixedPairs[pick.below(std::size(fixedPairs))]);

    // Two different defaults, the second with multi-byte characters to cut.
    const std::string defaultA = "DEF";
    const std::string defaultB =
        "d\xC3\xA9" + std::string(126, 'f') + "\xE2\x82\xAC\xF0\x9F\x98\x80";
    std::vector<std::string> before;
    for (const Pair& pair : pairs) {
        const std::string a = readWhole(pair.first, pair.second, defaultA, path, size);
        const std::string b = readWhole(pair.first, pair.second, defaultB, path, size);
        check(a == b || (a == defaultA && b == defaultB),
              "a found value depends on the default, or a missing one is not the default");
        checkCutReads(pair, defaultB, b, path, pick);
        const std::string value =
            ProfileSnapshot::read(path).value(pair.first, pair.second, defaultB);
        std::string buffer(128, ' ');
        const int n =
            ProfileSnapshot::read(path).readString(pair.first, pair.second, defaultB, buffer, 128);
        check(value == buffer.substr(0, static_cast<std::size_t>(n)),
              "a value is not the 128-byte read");
        before.push_back(a);
    }

    const ProfileSnapshot snapshot = ProfileSnapshot::read(path);
    const ProfileText whole{std::string(input)};
    for (const Pair& pair : pairs) {
        const std::string expected =
            std::string(whole.find(pair.first, pair.second).value_or(defaultB));
        check(snapshot.wholeValue(pair.first, pair.second, defaultB) == expected,
              "a snapshot's whole value differs from the rules on the whole text");
        check(snapshot.value(pair.first, pair.second, defaultB) ==
                  ProfileSnapshot::read(path).value(pair.first, pair.second, defaultB),
              "a snapshot's value differs from a fresh reading");
    }

    {
        // Names from the pairs and a few the file may lack, so that new lines and removals meet.
        std::vector<ProfileEntry> entries;
        const std::size_t count = 2 + pick.below(4);
        for (std::size_t i = 0; i < count; ++i) {
            Pair names = pairs[pick.below(pairs.size())];
            if (pick.below(4) == 0) {
                names.second = i % 2 == 0 ? "new" : "New2";
            }
            if (pick.below(3) == 0) {
                entries.push_back(ProfileEntry::removal(names.first, names.second));
            } else {
                const std::size_t at = pick.below(size + 1);
                entries.push_back({names.first, names.second, std::string(input.substr(at, 40))});
            }
        }
        bool refused = false;
        const std::string batch = whole.withKeys(entries, refused);
        std::string oneByOne(input);
        for (const ProfileEntry& entry : entries) {
            oneByOne = ProfileText(oneByOne).withKeys({entry}, refused);
        }
        check(batch == oneByOne,
              "a batch of writes and removals differs from the same entries one by one");
    }

    checkRemoval(pairs, before, input, scratch, pick);

    // One write: names from the pairs, now and then one the file cannot hold; the value a
    // slice of the input.
    Pair target = pairs[pick.below(pairs.size())];
    if (pick.below(4) == 0) {
        (pick.below(2) == 0 ? target.first : target.second) =
            oddNames[pick.below(std::size(oddNames))];
    }
    const std::size_t from = pick.below(size + 1);
    const std::string value(input.substr(from, pick.below(200)));
    const bool valid = writable(target.first, target.second);
    const bool written = writeProfileStrings({{target.first, target.second, value}}, path);
    check(written == valid, "a write is refused or taken against the naming rules");
    check(entriesIn(scratch.dir()) == 1, "a write leaves a temporary file behind");
    const std::string after = get(path);
    if (!written) {
        check(after == input, "a refused write changes the file");
        return 0;
    }
    check(readWhole(target.first, target.second, defaultA, path, after.size()) == readBackOf(value),
          "a written value does not read back");

    // Outside the common start and end, the old text holds at most part of one line.
    std::size_t same = 0;
    while (same < input.size() && same < after.size() && input[same] == after[same]) {
        ++same;
    }
    std::size_t sameEnd = 0;
    while (sameEnd < input.size() - same && sameEnd < after.size() - same &&
           input[input.size() - 1 - sameEnd] == after[after.size() - 1 - sameEnd]) {
        ++sameEnd;
    }
    check(input.substr(same, input.size() - same - sameEnd).find('\n') == std::string::npos,
          "a write changes more than one line");

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (sameName(pairs[i].first, target.first) && sameName(pairs[i].second, target.second)) {
            continue;
        }
        check(readWhole(pairs[i].first, pairs[i].second, defaultA, path, after.size()) == before[i],
              "a write changes another key");
    }
    return 0;
}
