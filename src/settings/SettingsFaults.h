#pragma once

#include "settings/ClockSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace horvane {

// What only a clock's window can tell of a layout: whether the window system takes the window it
// gives, measuring the text the settings would show when the clock sizes itself. Asked only of a
// layout whose numbers are numbers and whose border fits inside its size.
class LayoutRoom {
public:
    virtual bool takes(const ClockSettings& settings) const = 0;

protected:
    ~LayoutRoom() = default;
};

// Why a clock cannot take settings, in the order the user is told of them.
enum class SettingsFault { NothingShown, Offset, Opacity, Border, Size };

// The message that tells the user of a fault.
std::string faultMessage(SettingsFault fault);

// Why a window could not take the layout of settings: a negative border, or a size too small for
// the border or one the window system does not take (see LayoutRoom); a number that is none (NaN)
// is refused as its box's. None when it can.
std::optional<SettingsFault> layoutFault(const ClockSettings& settings, const LayoutRoom& room);

// Settings a clock can take, made from settings and those in force, with every fault found on the
// way. Where settings show neither date nor time, hold a BMT offset out of -12 to 12 (or no
// number), an opacity out of minOpacity to maxOpacity, or a layout the clock cannot take, the
// fault is noted, in that order, and the choice, offset, opacity or the layout's border and size
// in force are put back. A caption is made one (see captionText) without a fault. The dialog's
// Close, its Save, the start and a reload all check settings here, so that none of them takes or
// writes what another would refuse.
struct CheckedSettings {
    ClockSettings settings;
    std::vector<SettingsFault> faults;
};
CheckedSettings checkSettings(ClockSettings settings, const ClockSettings& inForce,
                              const LayoutRoom& room);

} // namespace horvane
