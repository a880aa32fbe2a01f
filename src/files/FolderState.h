#pragma once

#include <string>

struct stat;

namespace horvane {

// Whether path names a folder that is there.
bool isFolder(const std::string& path);

// Whether the folder named is no longer there (moved or deleted while the clock ran).
bool folderIsGone(const std::string& folder);

// Whether this user may write the file at path, read with info: it has a write bit and the
// system grants the write.
bool mayWrite(const std::string& path, const struct stat& info);

} // namespace horvane
