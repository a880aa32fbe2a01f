#pragma once

#include "settings/SettingsPlace.h"

#include <string>
#include <vector>

namespace horvane {

class Platform;
class ProfileSnapshot;
class SettingsStore;
class SetupControls;

// The settings file commands of one clock's setup dialog: Save writes every display setting,
// Reset reads them back into the controls, Load chooses another file. Each reads the file once,
// however many keys it takes. None of them applies the settings to the clock; only a Save the
// user asked for tells of a failure.
class SettingsFile {
public:
    SettingsFile(Platform& platform, SettingsPlace& place, SettingsStore& store)
        : m_platform(platform), m_place(place), m_store(store) {}

    // Returns false when the file could not be written.
    bool save();
    // Every setting into another file, as save writes them; false when it was not written.
    bool saveTo(const std::string& path);
    // The Save button: as save, and a message box when the file was not written.
    void saveAsked();
    void reset();
    // Reset from a reading of the settings file already taken, as at start-up.
    void reset(const ProfileSnapshot& file);
    void load();
    // At exit: saves when "Save on Exit" is checked, then always writes that mark.
    void unload();

private:
    Platform& m_platform;
    SettingsPlace& m_place;
    SettingsStore& m_store;
};

// Where one stored setting lives in the settings file.
struct SettingName {
    std::string section;
    std::string key;
    bool operator==(const SettingName&) const = default;
};

// The sections a clock's settings file holds: the settings' own and the time server dialog's.
// Settings are written only into a file that has one of them, or is empty or new.
const std::vector<std::string>& settingsSections();

// Whether a reading of a file can be a clock's settings file: the file is not there yet, holds
// nothing but blanks, or has one of settingsSections(). Any other file is someone else's.
bool holdsSettings(const ProfileSnapshot& file);

// Every stored setting's section and key, in the order Save writes them.
std::vector<SettingName> settingNames(SettingsStore& settings);

// The text a size box shows for a picture size in hundredths of a millimetre.
std::string shownPixels(double hiMetric);

// Fills txtImageY, then txtImageX, from the picture of imgBGImage ("0" without one).
void showImageSize(SetupControls& setup);

} // namespace horvane
