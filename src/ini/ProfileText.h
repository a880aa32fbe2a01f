#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace horvane {

// One change a batch makes to a profile file: "key=value" written into section, or the key
// removed from it.
struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value; // unused by a removal
    bool remove = false;

    static ProfileEntry removal(std::string section, std::string key) {
        return {std::move(section), std::move(key), {}, true};
    }
};

// The text of one profile (INI) file, parsed once: finds the stored value of any key and makes
// the text that a series of key writes and removals leaves, both by the file's rules. It knows
// nothing of files on disk, buffers or cuts; those belong to its callers.
class ProfileText {
public:
    // Section and key lines past this many are not looked at. A settings file holds about 50 and
    // a bootstrap file at most a few hundred; the cap keeps the index of any file, however it
    // is made, to a few milliseconds and a few hundred kilobytes.
    static constexpr std::size_t maxNamedLines = 8192;

    explicit ProfileText(std::string content);

    // More section and key lines than maxNamedLines: the text is not indexed and finds nothing.
    bool tooLong() const { return m_namedLines > maxNamedLines; }

    // The value stored for key in the first section of that name (blanks around the names
    // ignored, ASCII letter case too), after the reading rules: one pair of quotes dropped, cut
    // at a NUL byte. Nothing when the section or the key is missing.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

    // Whether the file has a section of that name, matched as find matches it.
    bool hasSection(std::string_view section) const { return sectionNamed(section) != nullptr; }

    // The whole file after applying entries one by one, in order, as single key writes and
    // removals would. An entry whose names the file could not hold is left out; refused says
    // whether one was.
    std::string withKeys(const std::vector<ProfileEntry>& entries, bool& refused) const;

    // The file's bytes as read.
    const std::string& content() const { return *m_content; }

    // Whether a line (without its line end) can change what a read finds: a section header or a
    // key line. Every other line may be left out of a text kept only for reading.
    static bool countsForReading(std::string_view line);

    // Whether a section and key name could be written and read back.
    static bool writableSection(std::string_view section);
    static bool writableKey(std::string_view key);

private:
    struct NameHash {
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct SectionInfo {
        std::uint32_t ordinal;
        std::size_t headerEnd;
        std::size_t insertAt; // end of the last key line, or of the header
    };
    struct KeyLine {
        std::size_t begin;      // start of the line
        std::size_t contentEnd; // where its line end starts
        std::string_view name;  // the key as spelt in the file
        std::string_view value; // the stored text, blanks trimmed
    };
    struct KeyId {
        std::uint32_t section;
        std::string_view key;
    };
    struct KeyIdHash {
        std::size_t operator()(const KeyId& id) const;
    };
    struct KeyIdEqual {
        bool operator()(const KeyId& a, const KeyId& b) const;
    };

    class SectionPlan;

    void index();
    const SectionInfo* sectionNamed(std::string_view name) const;
    const KeyLine* keyLine(const SectionInfo& section, std::string_view key) const;
    std::string newline() const;

    // On the heap, so that the index's views stay valid when the text is moved.
    std::unique_ptr<const std::string> m_content;
    // A UTF-8 byte order mark at the start: skipped by the rules, kept by writes.
    std::size_t m_textStart = 0;
    // Only the first occurrence of each section and, inside it, of each key counts.
    std::unordered_map<std::string_view, SectionInfo, NameHash, NameEqual> m_sections;
    std::unordered_map<KeyId, KeyLine, KeyIdHash, KeyIdEqual> m_keys;
    std::size_t m_namedLines = 0;
};

} // namespace horvane
