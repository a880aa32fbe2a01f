/*
 * Splits a path by its file name: "/a/b.ini" gives the folder "/a/" and the name "b.ini".
 */
#include "settings/SettingsPlace.h"

#include <filesystem>

namespace horvane {

bool SettingsPlace::setPath(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) {
        return false;
    }
    iniPath = path.substr(0, path.size() - name.size());
    iniFile = name;
    return true;
}

} // namespace horvane
