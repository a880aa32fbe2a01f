#pragma once

#include <string>
#include <string_view>

namespace horvane {

// The caption a zone's name proposes for a clock that shows it: the place the name ends with,
// written with blanks ("America/Argentina/Buenos_Aires" gives "Buenos Aires"). A name that
// stands for an offset rather than a place gives the offset as people write it ("Etc/GMT+5",
// five hours behind, gives "UTC-5"; "Etc/UTC" and its other spellings give "UTC"). The system's
// own zone ("") gives none: it follows the system wherever it goes, so a place would turn wrong.
// It only proposes; whether the proposal is taken is the dialog's business.
std::string zoneCaption(std::string_view zone);

// The offset from UTC a zone's name stands for, as people write it ("Etc/GMT+5" gives "UTC-5",
// "Etc/UTC" and "Zulu" give "UTC"), or "" for a name of a place.
std::string zoneOffsetName(std::string_view zone);

} // namespace horvane
