#include "files/FolderBusName.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace horvane {

namespace {

struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return Identity{static_cast<unsigned long long>(status.st_dev),
                    static_cast<unsigned long long>(status.st_ino)};
}

// FNV-1a: a name for a folder that does not exist yet only needs to differ from other paths'.
std::uint64_t spellingHash(const std::string& spelling) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : spelling) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    return hash;
}

} // namespace

std::string FolderBusName::of(const std::string& folder, const std::string& menuFolder) {
    const std::optional<Identity> identity = identityOf(folder);
    if (identity && identity == identityOf(menuFolder)) {
        return applicationId;
    }
    // Each element of a bus name is letters, digits and "_", and does not begin with a digit.
    char element[64];
    if (identity) {
        std::snprintf(element, sizeof element, "Folder_%llx_%llx", identity->device,
                      identity->inode);
    } else {
        std::snprintf(element, sizeof element, "Path_%016llx",
                      static_cast<unsigned long long>(spellingHash(folder)));
    }
    return std::string(applicationId) + "." + element;
}

} // namespace horvane
