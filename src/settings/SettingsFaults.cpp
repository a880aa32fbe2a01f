#include "settings/SettingsFaults.h"

#include "base/NumberText.h"
#include "settings/CaptionText.h"
#include "settings/SettingsParts.h"

#include <cmath>
#include <utility>

namespace horvane {

namespace {

bool showsNothing(const ClockSettings& settings) {
    return !settings.dateShown && !settings.timeShown;
}

// An offset whose text holds no number is refused as one out of range.
bool offsetOutOfRange(const ClockSettings& settings) {
    return settings.bmtOffset && (std::isnan(*settings.bmtOffset) || *settings.bmtOffset < -12 ||
                                  *settings.bmtOffset > 12);
}

bool opacityOutOfRange(const ClockSettings& settings) {
    return settings.opacity < minOpacity || settings.opacity > maxOpacity;
}

// Border, width and height go back to those in force; a place and an auto size the user chose
// stay, unless a place holds no number, or the clock cannot take the layout even so.
void putBackRefusedLayout(ClockSettings& settings, const ClockSettings& inForce,
                          const LayoutRoom& room) {
    putBack(SettingsPart::BorderAndSize, settings, inForce);
    if (std::isnan(settings.left)) {
        settings.left = inForce.left;
    }
    if (std::isnan(settings.top)) {
        settings.top = inForce.top;
    }
    if (layoutFault(settings, room)) {
        putBack(SettingsPart::Layout, settings, inForce);
    }
}

} // namespace

std::string faultMessage(SettingsFault fault) {
    switch (fault) {
    case SettingsFault::NothingShown:
        return "Either Date or the Time must be Displayed!";
    case SettingsFault::Offset:
        return "Invalid BMT Time Setting!";
    case SettingsFault::Opacity:
        return "Invalid Opacity! Must be from 10 to 100!";
    case SettingsFault::Border:
        return "Invalid Border size! Must be a positive Integer!";
    case SettingsFault::Size:
        break;
    }
    return "Invalid Clock width and/or height!";
}

std::optional<SettingsFault> layoutFault(const ClockSettings& settings, const LayoutRoom& room) {
    const double border = settings.border;
    if (std::isnan(border) || border < 0) {
        return SettingsFault::Border;
    }
    if (std::isnan(settings.width) || std::isnan(settings.height) || std::isnan(settings.left) ||
        std::isnan(settings.top)) {
        return SettingsFault::Size;
    }
    if (2 * border >= settings.width || 2 * border >= settings.height) {
        return SettingsFault::Size;
    }
    if (!room.takes(settings)) {
        return SettingsFault::Size;
    }
    return std::nullopt;
}

CheckedSettings checkSettings(ClockSettings settings, const ClockSettings& inForce,
                              const LayoutRoom& room) {
    std::vector<SettingsFault> faults;
    if (showsNothing(settings)) {
        faults.push_back(SettingsFault::NothingShown);
        settings.dateShown = inForce.dateShown;
        settings.timeShown = inForce.timeShown;
    }
    if (offsetOutOfRange(settings)) {
        faults.push_back(SettingsFault::Offset);
        settings.bmtOffset.reset();
        if (inForce.bmtOffset) {
            settings.bmtOffset = roundHalfEven(*inForce.bmtOffset);
        }
    }
    if (opacityOutOfRange(settings)) {
        faults.push_back(SettingsFault::Opacity);
        settings.opacity = inForce.opacity;
    }
    // A longer caption is cut, without a word: only a file edited by hand holds one.
    settings.caption = captionText(settings.caption);
    if (const auto fault = layoutFault(settings, room)) {
        faults.push_back(*fault);
        putBackRefusedLayout(settings, inForce, room);
    }
    return {std::move(settings), std::move(faults)};
}

} // namespace horvane
