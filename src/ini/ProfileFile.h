#pragma once

#include "ini/ProfileText.h"

#include <string>
#include <vector>

namespace horvane {

// The program's profile (INI) file writes, a batch of keys at a time, no file held open between
// calls. Reads take a ProfileSnapshot, so that a command reads the file once however many keys
// it asks for.

// Writes and removes several keys in the file at path as one replacement: the
// file ends as the same writes and removals one by one would leave it, but is
// never seen half done. An entry whose section or key the file could not hold
// (ProfileText::writableSection, writableKey) is skipped and makes the result
// false. Removing keys the file lacks, or from a file that is not there,
// changes nothing and succeeds.
bool writeProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path);

// What a write into a file of one's own sections came to: written, not written (for any reason
// above), or left alone because the file holds other text.
enum class OwnProfileWrite { Written, Failed, OthersFile };

// As above, into a file that is not there, holds nothing but blanks and line ends, or has one
// of ownSections. A file of other text belongs to something else: it is left alone, and the
// result says so.
OwnProfileWrite writeProfileStrings(const std::vector<ProfileEntry>& entries,
                                    const std::string& path,
                                    const std::vector<std::string>& ownSections);

} // namespace horvane
