#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace horvane {

// Puts new content in place of a file so that a failure never leaves it half written where that
// can be helped: through a synced temporary file renamed over it, or, when the folder refuses new
// files but the file itself is writable or the file has other names (hard links) that must stay
// one file with it, by rewriting the file in place. It follows symbolic
// links to the file they name, refusing those the kernel's protection of sticky shared folders
// would refuse. It does not read or understand the content, and does not create folders.
class FileReplacement {
public:
    // The file a write to path changes: path itself, or the end of its chain of links (which may
    // not exist yet). Nothing for a loop, an unreadable link or a link in a sticky
    // world-writable folder owned neither by this process's user nor by the folder's owner.
    static std::optional<std::string> target(const std::string& path);

    // Gives the file at target the new content. old describes the file as it was read (its mode,
    // owner and group are kept) and oldContent is what it held, put back should a rewrite in
    // place fail halfway; old is null for a file to create (mode 0666 less the umask).
    static bool write(const std::string& target, std::string_view content, const struct stat* old,
                      std::string_view oldContent);
};

} // namespace horvane
