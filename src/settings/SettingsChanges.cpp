#include "settings/SettingsChanges.h"

namespace horvane {

namespace {

// Takes the fields the file changed, one by one: each is a setting of its own.
template <typename Value, typename... Fields>
void take(Value& to, const Value& was, const Value& now, Fields... fields) {
    const auto one = [&](auto field) {
        if (!(was.*field == now.*field)) {
            to.*field = now.*field;
        }
    };
    (one(fields), ...);
}

} // namespace

ClockSettings takeChanges(const ClockSettings& inForce, const ClockSettings& fileHeld,
                          const ClockSettings& fileHolds) {
    using S = ClockSettings;
    ClockSettings taken = inForce;
    take(taken, fileHeld, fileHolds, &S::width, &S::height, &S::left, &S::top, &S::border,
         &S::dateShown, &S::timeShown, &S::dayShown, &S::monthShown, &S::yearShown,
         &S::secondsShown, &S::minutesShown, &S::hoursShown, &S::longWeekday, &S::longMonth,
         &S::longYear, &S::draggable, &S::autoSize, &S::bmtOffset, &S::alignment, &S::dateTimeOrder,
         &S::backColour, &S::borderColour, &S::textColour, &S::picturePath, &S::hourMarks,
         &S::dateMarks, &S::stackingMarks, &S::internetTime, &S::saveOnExit, &S::timeZone,
         &S::seeThrough, &S::shadow, &S::opacity, &S::clickThrough, &S::caption);
    // The font's parts are settings of their own in the file.
    take(taken.font, fileHeld.font, fileHolds.font, &FontSpec::name, &FontSpec::bold,
         &FontSpec::italic, &FontSpec::size, &FontSpec::underline);
    return taken;
}

} // namespace horvane
