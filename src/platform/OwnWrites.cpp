/*
 * Remembers, per file, a hash of the content last recorded, so holdsOwnWrite can tell whether
 * given content matches it; one mutex guards the shared map.
 */
#include "platform/OwnWrites.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>

namespace horvane {

namespace {

std::mutex writesMutex;
std::map<std::string, std::size_t> lastWrites;

// weakly_canonical lets different spellings of one path share an entry; when it fails, the path is
// used as given.
std::string key(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

} // namespace

void OwnWrites::record(const std::string& path, std::string_view content) {
    const std::lock_guard<std::mutex> guard(writesMutex);
    lastWrites[key(path)] = std::hash<std::string_view>{}(content);
}

bool OwnWrites::holdsOwnWrite(const std::string& path, std::string_view content) {
    const std::lock_guard<std::mutex> guard(writesMutex);
    const auto found = lastWrites.find(key(path));
    return found != lastWrites.end() && found->second == std::hash<std::string_view>{}(content);
}

} // namespace horvane
