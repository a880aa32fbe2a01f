#pragma once

#include <string>

namespace horvane {

// The program's profile (INI) file functions: one key read or written per call,
// no file held open between calls.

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
// file could not be written; the program ignores that result.
bool writeProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

} // namespace horvane
