#include "settings/TimeServerFile.h"

#include "ini/ProfileSnapshot.h"
#include "settings/FieldCount.h"
#include "settings/SettingsFile.h"

#include <array>
#include <optional>
#include <vector>

namespace horvane {

namespace {

using S = TimeServerSettings;

// One setting in the section: its key, the text written for a value, and how a text read back
// goes into the value (a text that does not convert leaves it as it was).
struct Key {
    const char* name;
    std::string (*write)(const S&);
    void (*read)(const std::string&, S&);
};

template <std::string S::*field> constexpr Key textKey(const char* name) {
    return {name, [](const S& s) { return s.*field; },
            [](const std::string& text, S& s) { s.*field = text; }};
}

template <std::int16_t S::*field> constexpr Key boxKey(const char* name) {
    return {name, [](const S& s) { return std::to_string(s.*field); },
            [](const std::string& text, S& s) {
                if (const std::optional<std::int16_t> value = CheckState::ofText(text)) {
                    s.*field = *value;
                }
            }};
}

template <SwitchMark S::*field> constexpr Key markKey(const char* name) {
    return {name, [](const S& s) { return std::to_string((s.*field).value()); },
            [](const std::string& text, S& s) {
                if (const std::optional<std::int16_t> value = CheckState::ofText(text)) {
                    s.*field = SwitchMark::ofValue(*value);
                }
            }};
}

// Every field of TimeServerSettings, in its order, which is the order the keys are written in;
// the build holds the table to the fields.
constexpr auto keys = std::to_array<Key>({
    textKey<&S::server>("txtNTPServer"),
    textKey<&S::port>("txtNTPPort"),
    textKey<&S::maximumDelta>("txtMaxDelta"),
    markKey<&S::warnAboveMaximum>("chkMaxDeltaWarn"),
    markKey<&S::notifyWhenSet>("chkClockSetNotify"),
    boxKey<&S::setDate>("chkSetDate"),
    boxKey<&S::setTime>("chkSetTime"),
});
static_assert(keys.size() == fieldCount<TimeServerSettings>(),
              "every time server setting has its key");

} // namespace

TimeServerSettings readTimeServerSettings(const ProfileSnapshot& file,
                                          const TimeServerSettings& current) {
    TimeServerSettings reading = current;
    for (const Key& key : keys) {
        // A missing key reads as current's own text, which reads back as current's value.
        key.read(file.value(timeServerSection, key.name, key.write(current)), reading);
    }
    return reading;
}

OwnProfileWrite writeTimeServerSettings(const TimeServerSettings& settings,
                                        const std::string& path) {
    std::vector<ProfileEntry> entries;
    for (const Key& key : keys) {
        entries.push_back({timeServerSection, key.name, key.write(settings)});
    }
    return writeProfileStrings(entries, path, settingsSections());
}

} // namespace horvane
