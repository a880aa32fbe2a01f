#pragma once

#include "ini/ProfileFile.h"
#include "settings/TimeServerSettings.h"

#include <string>

namespace horvane {

class ProfileSnapshot;

// The section of the first clock's settings file that holds the time server settings.
inline constexpr const char* timeServerSection = "NTPSetup";

// The time server settings a reading of a settings file holds, from current where it lacks a
// key, or holds for a box a text that is no check box value (CheckState::ofText). A text is cut
// as every setting's is (ProfileSnapshot::value).
TimeServerSettings readTimeServerSettings(const ProfileSnapshot& file,
                                          const TimeServerSettings& current);

// Writes every time server setting into the file at path as one replacement, each key as the
// dialog's control is named, in the order of the settings' fields: the texts as typed, the boxes
// as their CheckState value. A file of other text is left alone (see writeProfileStrings).
OwnProfileWrite writeTimeServerSettings(const TimeServerSettings& settings,
                                        const std::string& path);

} // namespace horvane
