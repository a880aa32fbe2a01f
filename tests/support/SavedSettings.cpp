/*
 * Turns saved settings text into section, key and value triples and back, and lists their section
 * and key pairs. Parsing walks LF-ended lines.
 */
#include "support/SavedSettings.h"

namespace horvane {

std::optional<std::vector<SavedSetting>> parseSavedSettings(const std::string& text) {
    std::vector<SavedSetting> settings;
    std::optional<std::string> section;
    std::size_t pos = 0;
    // Empty text gives an empty list rather than nothing, while a last line with no LF fails the
    // whole parse.
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            return std::nullopt;
        }
        const std::string line = text.substr(pos, lf - pos);
        pos = lf + 1;
        // "[]" opens a section with an empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        // A line before any section fails, as does one with no '=' (an empty line too) or one that
        // starts with '='. The value may be empty or hold more signs: "a=b=c" gives key "a" and
        // value "b=c".
        if (equals == std::string::npos || equals == 0 || !section) {
            return std::nullopt;
        }
        settings.push_back({*section, line.substr(0, equals), line.substr(equals + 1)});
    }
    return settings;
}

std::string savedSettingsText(const std::vector<SavedSetting>& settings) {
    std::string text;
    const std::string* section = nullptr;
    for (const SavedSetting& setting : settings) {
        // A section line is written whenever the section differs from the previous setting's, so
        // sections A, B, A give three section lines.
        if (section == nullptr || *section != setting.section) {
            section = &setting.section;
            text += "[" + setting.section + "]\n";
        }
        text += setting.key + "=" + setting.value + "\n";
    }
    return text;
}

std::vector<SettingName> namesOf(const std::vector<SavedSetting>& settings) {
    std::vector<SettingName> names;
    for (const SavedSetting& setting : settings) {
        names.push_back({setting.section, setting.key});
    }
    return names;
}

} // namespace horvane
