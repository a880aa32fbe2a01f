/*
 * Finds the account's settings folder and makes a chosen folder current before the clock reads its
 * files there.
 */
#include "app/SettingsHome.h"

#include "files/FileNameText.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace horvane {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

std::string SettingsHome::accountFolder(const std::string& xdgConfigHome, const std::string& home) {
    const std::string base =
        !xdgConfigHome.empty() && xdgConfigHome.front() == '/' ? xdgConfigHome : home + "/.config";
    // Normalising collapses doubled slashes and dots: a home of "/" gives "//.config/horvane",
    // returned as "/.config/horvane".
    return std::filesystem::path(base + "/horvane").lexically_normal().string();
}

std::string SettingsHome::accountFolder() {
    // Without a home the root stands for it, as for Qt.
    const std::string home = environment("HOME");
    return accountFolder(environment("XDG_CONFIG_HOME"), home.empty() ? "/" : home);
}

bool SettingsHome::enter(const std::string& folder, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // An error counts as failure only when no directory stands at the path afterwards.
    if (made && !std::filesystem::is_directory(folder)) {
        error = "cannot create the folder '" + readableName(folder) + "'.";
        return false;
    }
    if (::chdir(folder.c_str()) != 0) {
        error = "cannot enter the folder '" + readableName(folder) + "'.";
        return false;
    }
    return true;
}

} // namespace horvane
