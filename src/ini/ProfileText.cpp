#include "ini/ProfileText.h"

// How the text is understood:
// - A UTF-8 byte order mark at the very start is not part of the first line; a write keeps it.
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
// How writes change the text (every other byte stays as it was):
// - An existing key line is replaced by "key=value" as a whole, keeping the key's spelling from
//   the file (so "[layout]" / "TxtClkWidth" written by an older version keep their case) and the
//   line's own line end, or lack of one.
// - A new key goes right after the last key line of its section (after the header if the section
//   has no keys). Blank lines and comments that close a section usually introduce the next one,
//   so they stay in front of it.
// - A missing section is appended at the end of the file as "[section]" followed by the key.
// - A removal deletes every line of the key in the section that counts, each with its line end,
//   so that a read finds no later duplicate in its place. The section's header stays even when
//   no key is left under it, and so does each of the section's other lines. Removing a key or
//   section the file lacks changes nothing.
// - A key written again after its removal is a new key and goes where new keys go.
// - New lines use CR LF when the file's first line ends in CR LF (or, as the file's only line, in
//   a lone CR), else LF; a last line without a line end gets one before anything is appended
//   after it.
// - A CR or LF inside a value is written as a blank. That keeps the rest of the value (a file
//   name on Linux may hold a newline) while making it impossible for a value to add lines, keys
//   or sections to the file. Dropping the rest of the value would lose data silently.
// - Section and key names containing ']', '=', CR or LF are refused, as are empty keys and keys
//   beginning with '[', ';' or '#': they could not be read back or would corrupt the file.
//
// The text is indexed in one pass, so each lookup costs the same whatever the file's size, and a
// batch of writes is applied in one more pass. A removal reads its section's lines once more, to
// find the key's duplicates and the last key line left.

#include "base/LetterCase.h"

#include <algorithm>
#include <utility>

namespace horvane {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::uint32_t noSection = UINT32_MAX;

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

// One line of the text: where it starts, where its line end starts and where the next line starts.
struct LineSpan {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;
};

LineSpan lineAt(std::string_view text, std::size_t pos) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == npos ? text.size() : lf + 1;
    std::size_t contentEnd = lf == npos ? text.size() : lf;
    if (contentEnd > pos && text[contentEnd - 1] == '\r') {
        --contentEnd;
    }
    return {pos, contentEnd, end};
}

// One change to the text: the bytes from at until until replaced by text.
struct Edit {
    std::size_t at;
    std::size_t until; // equal to at for an insertion
    std::string text;
};

std::string_view readValue(std::string_view stored) {
    std::string_view value = stored.substr(0, stored.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

bool hasForbiddenChar(std::string_view name) {
    return name.find_first_of("]=\r\n") != npos;
}

std::string oneLine(std::string value) {
    for (char& c : value) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return value;
}

} // namespace

std::size_t ProfileText::NameHash::operator()(std::string_view name) const {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ULL;
    }
    return static_cast<std::size_t>(hash);
}

bool ProfileText::NameEqual::operator()(std::string_view a, std::string_view b) const {
    return equalNoCase(a, b);
}

std::size_t ProfileText::KeyIdHash::operator()(const KeyId& id) const {
    return NameHash{}(id.key) ^ (static_cast<std::size_t>(id.section) * 0x9E3779B97F4A7C15ULL);
}

bool ProfileText::KeyIdEqual::operator()(const KeyId& a, const KeyId& b) const {
    return a.section == b.section && equalNoCase(a.key, b.key);
}

ProfileText::ProfileText(std::string content)
    : m_content(std::make_unique<const std::string>(std::move(content))) {
    if (m_content->starts_with(byteOrderMark)) {
        m_textStart = byteOrderMark.size();
    }
    index();
}

void ProfileText::index() {
    const std::string_view text = *m_content;
    std::uint32_t current = noSection;
    SectionInfo* currentInfo = nullptr;
    std::size_t pos = m_textStart;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            ++pos; // an empty line, the bulk of some files: nothing to look at
            continue;
        }
        const auto [begin, contentEnd, end] = lineAt(text, pos);
        const ParsedLine line = parseLine(text.substr(begin, contentEnd - begin));
        if (line.kind != LineKind::Other && ++m_namedLines > maxNamedLines) {
            // Not a file this program keeps; its callers neither read it nor write it.
            m_sections.clear();
            m_keys.clear();
            return;
        }
        if (line.kind == LineKind::Section) {
            const auto ordinal = static_cast<std::uint32_t>(m_sections.size());
            const auto [place, added] =
                m_sections.try_emplace(line.name, SectionInfo{ordinal, end, end});
            // Keys under a repeated header belong to nothing the program can reach.
            current = added ? ordinal : noSection;
            currentInfo = added ? &place->second : nullptr;
        } else if (line.kind == LineKind::Key && currentInfo != nullptr) {
            currentInfo->insertAt = end;
            m_keys.try_emplace(KeyId{current, line.name},
                               KeyLine{pos, contentEnd, line.name, line.value});
        }
        pos = end;
    }
}

const ProfileText::SectionInfo* ProfileText::sectionNamed(std::string_view name) const {
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? nullptr : &found->second;
}

const ProfileText::KeyLine* ProfileText::keyLine(const SectionInfo& section,
                                                 std::string_view key) const {
    const auto found = m_keys.find(KeyId{section.ordinal, key});
    return found == m_keys.end() ? nullptr : &found->second;
}

std::optional<std::string_view> ProfileText::find(std::string_view section,
                                                  std::string_view key) const {
    const SectionInfo* info = sectionNamed(trim(section));
    if (info == nullptr) {
        return std::nullopt;
    }
    const KeyLine* line = keyLine(*info, trim(key));
    if (line == nullptr) {
        return std::nullopt;
    }
    return readValue(line->value);
}

std::string ProfileText::newline() const {
    const std::string_view text = std::string_view(*m_content).substr(m_textStart);
    // A file of one line ending in a carriage return has that as its only line end; the line
    // feed a write adds after it makes it CR LF, so the new lines must be CR LF too.
    const std::size_t firstLf = text.find('\n');
    const std::size_t firstEnd = firstLf != npos ? firstLf : text.size();
    return (firstEnd > 0 && text[firstEnd - 1] == '\r') ? "\r\n" : "\n";
}

bool ProfileText::countsForReading(std::string_view line) {
    return parseLine(line).kind != LineKind::Other;
}

bool ProfileText::writableSection(std::string_view section) {
    return !hasForbiddenChar(trim(section));
}

bool ProfileText::writableKey(std::string_view key) {
    key = trim(key);
    return !key.empty() && !hasForbiddenChar(key) && key[0] != '[' && key[0] != ';' &&
           key[0] != '#';
}

// One section's share of a batch, followed entry by entry as single writes and removals would
// change the text: which of the file's key lines are replaced or removed, and which new lines go
// where. It makes edits; applying them is withKeys' business.
class ProfileText::SectionPlan {
public:
    SectionPlan(const ProfileText& text, std::string_view name)
        : m_text(&text), m_name(name), m_existing(text.sectionNamed(name)) {}

    const std::string& name() const { return m_name; }

    void write(std::string_view keyName, std::string value) {
        m_written = true;
        Key& key = keyNamed(keyName);
        key.value = std::move(value);
        if ((key.line != nullptr && !key.removed) || key.newOrder != 0) {
            return;
        }
        // New lines follow the last key line. While new lines stand, the last is one of them;
        // once none does, it is the last of the file's key lines that is left.
        if (m_newLines == 0) {
            m_newAt = placeForNewLines();
            m_endedLastLine = m_endedLastLine || (inFile() && m_newAt == m_text->content().size());
        }
        key.spelling = std::string(keyName);
        key.newOrder = ++m_newOrders;
        ++m_newLines;
    }

    void remove(std::string_view keyName) {
        Key& key = keyNamed(keyName);
        if (key.newOrder != 0) {
            key.newOrder = 0;
            --m_newLines;
        } else if (key.line != nullptr && !key.removed) {
            key.removed = true;
            markRemoved(keyName);
        }
    }

    bool inFile() const { return m_existing != nullptr; }
    bool written() const { return m_written; }

    // The edits to the section in the file.
    void addEdits(const std::string& eol, std::vector<Edit>& edits) const {
        for (const Key& key : m_keys) {
            if (key.line != nullptr && !key.removed) {
                edits.push_back({key.line->begin, key.line->contentEnd,
                                 std::string(key.line->name) + "=" + key.value});
            }
        }
        for (const FileLine& line : m_fileLines) {
            if (line.removed) {
                edits.push_back({line.begin, line.end, {}});
            }
        }
        std::string inserted = newLines(eol);
        if (!inserted.empty()) {
            edits.push_back({m_newAt, m_newAt, std::move(inserted)});
        }
        // An empty insertion still ends the last line, as the write that went there did.
        const std::size_t textEnd = m_text->content().size();
        if (m_endedLastLine && (inserted.empty() || m_newAt != textEnd)) {
            edits.push_back({textEnd, textEnd, {}});
        }
    }

    // The text of a section the file lacks. Its header stays when later removals took every
    // key a write had put under it.
    std::string addedText(const std::string& eol) const {
        return "[" + m_name + "]" + eol + newLines(eol);
    }

private:
    struct Key {
        std::string spelling; // of its new line
        std::string value;
        const KeyLine* line;        // the file's line that counts
        bool removed = false;       // every file line of the key goes
        std::uint32_t newOrder = 0; // place among the section's new lines, 0 for none
    };
    // A key line of the section as it stands in the file, duplicates included.
    struct FileLine {
        std::size_t begin;
        std::size_t end; // after its line end
        std::string_view name;
        bool removed;
    };

    std::string newLines(const std::string& eol) const {
        std::vector<const Key*> added;
        for (const Key& key : m_keys) {
            if (key.newOrder != 0) {
                added.push_back(&key);
            }
        }
        std::sort(added.begin(), added.end(),
                  [](const Key* a, const Key* b) { return a->newOrder < b->newOrder; });
        std::string lines;
        for (const Key* key : added) {
            lines += key->spelling + "=" + key->value + eol;
        }
        return lines;
    }

    Key& keyNamed(std::string_view name) {
        const auto found = std::find_if(m_keys.begin(), m_keys.end(), [&](const Key& key) {
            return equalNoCase(key.spelling, name);
        });
        if (found != m_keys.end()) {
            return *found;
        }
        const KeyLine* line = m_existing != nullptr ? m_text->keyLine(*m_existing, name) : nullptr;
        return m_keys.emplace_back(Key{std::string(name), {}, line});
    }

    void markRemoved(std::string_view name) {
        if (!m_fileLinesRead) {
            readFileLines();
        }
        for (FileLine& line : m_fileLines) {
            line.removed = line.removed || equalNoCase(line.name, name);
        }
    }

    void readFileLines() {
        m_fileLinesRead = true;
        const std::string_view text = m_text->content();
        for (std::size_t pos = m_existing->headerEnd; pos < text.size();) {
            const auto [begin, contentEnd, end] = lineAt(text, pos);
            const ParsedLine line = parseLine(text.substr(begin, contentEnd - begin));
            if (line.kind == LineKind::Section) {
                break;
            }
            if (line.kind == LineKind::Key) {
                m_fileLines.push_back({begin, end, line.name, false});
            }
            pos = end;
        }
    }

    std::size_t placeForNewLines() const {
        if (m_existing == nullptr) {
            return 0; // the lines go after the appended header
        }
        if (!m_fileLinesRead) {
            return m_existing->insertAt;
        }
        for (auto line = m_fileLines.rbegin(); line != m_fileLines.rend(); ++line) {
            if (!line->removed) {
                return line->end;
            }
        }
        return m_existing->headerEnd;
    }

    const ProfileText* m_text;
    std::string m_name;
    const SectionInfo* m_existing; // nothing when the file lacks the section
    bool m_written = false;
    std::vector<Key> m_keys;           // the keys the batch names, first named first
    std::vector<FileLine> m_fileLines; // read at the first removal of one of the file's keys
    bool m_fileLinesRead = false;
    std::size_t m_newAt = 0;      // where the new lines go
    bool m_endedLastLine = false; // new lines went after the file's last line, which needs an end
    std::uint32_t m_newLines = 0; // new lines standing
    std::uint32_t m_newOrders = 0;
};

std::string ProfileText::withKeys(const std::vector<ProfileEntry>& entries, bool& refused) const {
    std::vector<SectionPlan> sections;
    std::vector<std::size_t> added; // sections the file lacks, in the order writes add them
    refused = false;
    for (const ProfileEntry& entry : entries) {
        if (!writableSection(entry.section) || !writableKey(entry.key)) {
            refused = true;
            continue;
        }
        const std::string_view sectionName = trim(entry.section);
        const std::string_view keyName = trim(entry.key);
        auto section = std::find_if(sections.begin(), sections.end(), [&](const auto& s) {
            return equalNoCase(s.name(), sectionName);
        });
        if (section == sections.end()) {
            section = sections.insert(sections.end(), SectionPlan(*this, sectionName));
        }
        if (entry.remove) {
            section->remove(keyName);
            continue;
        }
        if (!section->inFile() && !section->written()) {
            added.push_back(static_cast<std::size_t>(section - sections.begin()));
        }
        section->write(keyName, oneLine(entry.value));
    }

    // Every change replaces or removes a line's text or inserts at a line's end; applied in the
    // order of the text, an insertion before a change that starts where it is.
    const std::string eol = newline();
    std::vector<Edit> edits;
    std::string appended;
    for (const SectionPlan& section : sections) {
        if (section.inFile()) {
            section.addEdits(eol, edits);
        }
    }
    for (const std::size_t index : added) {
        appended += sections[index].addedText(eol);
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at < b.at : (a.until == a.at && b.until != b.at);
    });

    const std::string& text = *m_content;
    std::string out;
    out.reserve(text.size() + appended.size() + 64 * edits.size());
    out.append(text, 0, m_textStart);
    const auto lastLineEnded = [&] { return out.size() == m_textStart || out.back() == '\n'; };
    // Ends a last line that has no line feed. A carriage return at its end was read as its line
    // end already, so only the line feed is added: another whole line end would make that
    // carriage return part of the value.
    const auto endLastLine = [&] {
        if (!lastLineEnded()) {
            out += out.back() == '\r' ? std::string("\n") : eol;
        }
    };
    std::size_t copied = m_textStart;
    for (const Edit& edit : edits) {
        out.append(text, copied, edit.at - copied);
        if (edit.until == edit.at) {
            endLastLine();
        }
        out += edit.text;
        copied = edit.until;
    }
    out.append(text, copied);
    if (!appended.empty()) {
        endLastLine();
    }
    out += appended;
    return out;
}

} // namespace horvane
