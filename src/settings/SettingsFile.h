#pragma once

#include "ini/ProfileFile.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsPlace.h"

#include <optional>
#include <string>
#include <vector>

namespace horvane {

class ProfileSnapshot;

// The settings file commands of one clock, on values: Save writes every setting of a
// ClockSettings, Reset reads them back, and the save at exit. Each reads the file once, however
// many keys it takes. None of them shows or applies the settings, or tells the user anything:
// the setup dialog does (Save's failure, Load's file dialog).
class SettingsFile {
public:
    explicit SettingsFile(SettingsPlace& place) : m_place(place) {}

    // Returns false when the file could not be written.
    bool save(const ClockSettings& settings);
    // Every setting into another file, as save writes them; false when it was not written.
    bool saveTo(const ClockSettings& settings, const std::string& path);
    // The Save button: as save; when the file was not written, why, as a message says it after
    // naming the file.
    std::optional<std::string> saveOrWhy(const ClockSettings& settings);
    // The settings the file holds; a key it lacks, or holds a text that does not convert, keeps
    // the value current has.
    ClockSettings reset(const ClockSettings& current);
    // At exit: saves when "Save on Exit" is set, then always writes that mark. False when the
    // settings to save could not be written; the mark alone failing loses nothing the user set.
    bool unload(const ClockSettings& settings);

    // The settings the file held when this clock last read or wrote it, each key it lacked at
    // its default: a reload of the file takes up only what changed in it since.
    const ClockSettings& held() const { return m_held; }
    // The clock has just read its file, which holds these settings (read over the defaults).
    void hold(const ClockSettings& fileHolds) { m_held = fileHolds; }

private:
    OwnProfileWrite write(const ClockSettings& settings, const std::string& path);

    SettingsPlace& m_place;
    ClockSettings m_held;
};

// Where one stored setting lives in the settings file.
struct SettingName {
    std::string section;
    std::string key;
    bool operator==(const SettingName&) const = default;
};

// The settings a reading of a settings file holds, from current where it lacks a key or holds
// a text that does not convert.
ClockSettings readSettings(const ProfileSnapshot& file, const ClockSettings& current);

// The sections a clock's settings file holds: the settings' own and the time server dialog's.
// Settings are written only into a file that has one of them, or is empty or new.
const std::vector<std::string>& settingsSections();

// Whether a reading of a file can be a clock's settings file: the file is not there yet, holds
// nothing but blanks, or has one of settingsSections(). Any other file is someone else's.
bool holdsSettings(const ProfileSnapshot& file);

// Why a reading that holdsSettings refuses is no clock's settings file, as a message says it
// after the file's name: the user may not read it, it is no regular file, it is far too large
// or long for one, or it holds text of something else.
std::string notSettingsReason(const ProfileSnapshot& file);

// Why a file in this folder could not be written, as a message says it after naming the file:
// the folder is gone (moved or deleted while the program ran), or the file or the folder
// refuses the write.
std::string notWrittenReason(const std::string& folder);

// Every stored setting's section and key, in the order Save writes them.
std::vector<SettingName> settingNames();

} // namespace horvane
