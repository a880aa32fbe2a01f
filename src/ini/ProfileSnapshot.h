#pragma once

#include "ini/ProfileText.h"

#include <optional>
#include <string>

namespace horvane {

// One reading of a profile file, taken once by a command and asked for each of its keys, so
// that a command costs one pass over the file however many keys it reads. It answers as a read
// of the file at that moment would; it never writes and never notices later changes.
class ProfileSnapshot {
public:
    // What the reading found: no file, a file read, or a file there but refused (unreadable,
    // not a regular file, over WholeFile::maxSize or ProfileText::maxNamedLines).
    enum class Found { Missing, Read, Refused };
    // Why a file there was refused: the user may not read it, it is no regular file, it is over
    // WholeFile::maxSize, or it has more than ProfileText::maxNamedLines.
    enum class Refusal { None, Unreadable, NotAFile, TooLarge, TooManyLines };

    // Reads the file at path. A missing or refused file gives every key's default.
    static ProfileSnapshot read(const std::string& path);
    // A reading of no file: every key's default.
    static ProfileSnapshot none() { return {Found::Missing, std::nullopt, false, false}; }

    Found found() const { return m_found; }
    Refusal refusal() const { return m_refusal; }
    // Whether the file held anything but blanks and line ends.
    bool holdsText() const { return m_holdsText; }
    // Whether the file's last line was whole: false for an empty file, and for one cut in the
    // middle of a line, as a file another program is still writing in place most often is.
    bool endsWithLineEnd() const { return m_endsWithLineEnd; }
    bool hasSection(const std::string& section) const {
        return m_text && m_text->hasSection(section);
    }

    // Copies the value of key, or defaultValue when the section or key is missing, into buffer,
    // which must hold bufferSize characters: at most bufferSize - 1 bytes, never splitting a
    // UTF-8 character, then a NUL. Returns the count copied (0 for a size below 1).
    int readString(const std::string& section, const std::string& key,
                   const std::string& defaultValue, std::string& buffer, int bufferSize) const;

    // The value as the program takes settings: through a buffer of the program's standard size
    // (128), so at most 127 bytes.
    std::string value(const std::string& section, const std::string& key,
                      const std::string& defaultValue) const;

    // The whole value, for values that name files and folders: a cut one would name another.
    std::string wholeValue(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;

private:
    static ProfileSnapshot refused(Refusal why);
    ProfileSnapshot(Found found, std::optional<ProfileText> text, bool holdsText,
                    bool endsWithLineEnd)
        : m_found(found), m_text(std::move(text)), m_holdsText(holdsText),
          m_endsWithLineEnd(endsWithLineEnd) {}

    Found m_found;
    Refusal m_refusal = Refusal::None;
    std::optional<ProfileText> m_text; // nothing when there was no file to read
    bool m_holdsText;
    bool m_endsWithLineEnd;
};

} // namespace horvane
