#pragma once

#include "settings/SettingsFile.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace horvane {

// One "key=value" line of a saved settings file, with the section it stands in.
struct SavedSetting {
    std::string section;
    std::string key;
    std::string value;
};

// Reads text as Save writes it: only "[section]" and "key=value" lines, each ended by LF, every
// key inside a section. Anything else, such as a cut-off last line, makes it a broken file and
// gives nothing. It checks neither which keys there are nor their order.
std::optional<std::vector<SavedSetting>> parseSavedSettings(const std::string& text);

// The text Save writes for these settings: a section line wherever the section changes.
std::string savedSettingsText(const std::vector<SavedSetting>& settings);

// The sections and keys of the settings, in their order.
std::vector<SettingName> namesOf(const std::vector<SavedSetting>& settings);

// Shows a setting's place as "[section] key" in a failed expectation.
inline void PrintTo(const SettingName& name, std::ostream* out) {
    *out << "[" << name.section << "] " << name.key;
}

} // namespace horvane
