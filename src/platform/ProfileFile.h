#pragma once

#include "platform/ProfileText.h"

#include <string>
#include <vector>

namespace horvane {

// The program's profile (INI) file functions for single keys and batches of keys, no file held
// open between calls. A command that reads many keys takes a ProfileSnapshot instead, so that it
// reads the file once.

// Reads key of section from the file at path into buffer, which must hold
// bufferSize characters. Copies at most bufferSize - 1 bytes (never splitting a
// UTF-8 character) and returns the count copied. A missing file, section or key
// copies defaultValue instead (cut the same way) and returns its length.
int readProfileString(const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::string& buffer, int bufferSize,
                      const std::string& path);

// The value of key as the program takes it: read through a buffer of the
// program's standard size (128), so at most 127 bytes.
std::string readProfileValue(const std::string& section, const std::string& key,
                             const std::string& defaultValue, const std::string& path);

// Writes "key=value" into section of the file at path. Returns false when the
// file could not be written.
bool writeProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

// Writes and removes several keys in the file at path as one replacement: the
// file ends as the same writes and removals one by one would leave it, but is
// never seen half done. An entry with a name writeProfileString refuses is
// skipped and makes the result false. Removing keys the file lacks, or from a
// file that is not there, changes nothing and succeeds.
bool writeProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path);

// As above, into a file that is not there, holds nothing but blanks and line ends, or has one
// of ownSections. A file of other text belongs to something else: it is left alone, and the
// result is false.
bool writeProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path,
                         const std::vector<std::string>& ownSections);

} // namespace horvane
