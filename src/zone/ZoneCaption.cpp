#include "zone/ZoneCaption.h"

#include "settings/CaptionText.h"

#include <algorithm>
#include <array>

namespace horvane {

namespace {

// The database's names for the zero offset, with or without "Etc/" before them.
constexpr std::array<std::string_view, 9> zeroOffsetNames{
    "UTC", "UCT", "Universal", "Zulu", "GMT", "GMT0", "GMT+0", "GMT-0", "Greenwich"};

// "GMT+5" and the like, in the POSIX way of the "Etc/" names: the sign says which way to go to
// reach UTC, so "GMT+5" is five hours behind it. Answers "UTC-5", or "" for any other name.
std::string offsetCaption(std::string_view name) {
    constexpr std::string_view prefix = "GMT";
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 2 || name.size() > 6) {
        return {};
    }
    const char sign = name[prefix.size()];
    const std::string_view hours = name.substr(prefix.size() + 1);
    const bool digits =
        std::all_of(hours.begin(), hours.end(), [](char c) { return c >= '0' && c <= '9'; });
    if ((sign != '+' && sign != '-') || !digits || hours.front() == '0') {
        return {};
    }
    return std::string("UTC") + (sign == '+' ? '-' : '+') + std::string(hours);
}

} // namespace

std::string zoneOffsetName(std::string_view zone) {
    std::string_view name = zone;
    if (name.starts_with("Etc/")) {
        name.remove_prefix(4);
    }
    if (std::find(zeroOffsetNames.begin(), zeroOffsetNames.end(), name) != zeroOffsetNames.end()) {
        return "UTC";
    }
    return offsetCaption(name);
}

std::string zoneCaption(std::string_view zone) {
    if (std::string offset = zoneOffsetName(zone); !offset.empty()) {
        return offset;
    }
    const std::size_t slash = zone.rfind('/');
    std::string place(slash == std::string_view::npos ? zone : zone.substr(slash + 1));
    std::replace(place.begin(), place.end(), '_', ' ');
    return captionText(place);
}

} // namespace horvane
