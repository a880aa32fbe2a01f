/*
 * Compares and copies groups of ClockSettings fields, chosen by SettingsPart bits, through one
 * table of rows. Each row holds the part bits of one field and two function pointers, made by
 * templates over a pointer to member, that compare or assign that field alone. sameIn and putBack
 * walk the table in field order and act only on rows whose bits meet the parts asked for. A
 * static_assert ties the number of rows to the number of fields.
 */
#include "settings/SettingsParts.h"

#include "settings/FieldCount.h"

#include <array>

namespace horvane {

namespace {

using S = ClockSettings;

// One field's entry: parts is a mask of SettingsPart bits, and 0 leaves the field out of every
// part.
struct Row {
    unsigned parts;
    bool (*same)(const S&, const S&);
    void (*copy)(S&, const S&);
};

template <auto field> bool sameField(const S& a, const S& b) {
    return a.*field == b.*field;
}

// A menu's pair of marks compared by the choice it makes.
template <auto field, auto choice> bool sameChoice(const S& a, const S& b) {
    // Reads each side's field and calls choice on it, so two mark pairs that differ but make the
    // same choice compare equal.
    return (a.*field.*choice)() == (b.*field.*choice)();
}

template <auto field> void copyField(S& to, const S& from) {
    to.*field = from.*field;
}

// parts defaults to 0, which the rows given no argument use.
template <auto field> constexpr Row row(unsigned parts = 0) {
    return {parts, &sameField<field>, &copyField<field>};
}

template <auto field, auto choice> constexpr Row choiceRow(unsigned parts) {
    return {parts, &sameChoice<field, choice>, &copyField<field>};
}

// The enum's bits as plain unsigned, so a row can OR them in a constant expression: borderAndSize
// | layout is 1 | 2 = 3.
constexpr unsigned borderAndSize = static_cast<unsigned>(SettingsPart::BorderAndSize);
constexpr unsigned layout = static_cast<unsigned>(SettingsPart::Layout);
constexpr unsigned measure = static_cast<unsigned>(SettingsPart::Measure);
constexpr unsigned text = static_cast<unsigned>(SettingsPart::Text);

// Every field of ClockSettings, in its order, with the parts it is in.
constexpr auto rows = std::to_array<Row>({
    row<&S::width>(borderAndSize | layout),
    row<&S::height>(borderAndSize | layout),
    row<&S::left>(layout),
    row<&S::top>(layout),
    row<&S::border>(borderAndSize | layout),

    row<&S::dateShown>(text),
    row<&S::timeShown>(text),
    // Day and month are always shown.
    row<&S::dayShown>(),
    row<&S::monthShown>(),
    row<&S::yearShown>(text),
    row<&S::secondsShown>(text),
    row<&S::minutesShown>(text),
    row<&S::hoursShown>(text),
    row<&S::longWeekday>(text),
    row<&S::longMonth>(text),
    row<&S::longYear>(text),
    row<&S::draggable>(),
    row<&S::autoSize>(layout),
    row<&S::bmtOffset>(text),

    row<&S::alignment>(),
    row<&S::dateTimeOrder>(text),
    row<&S::backColour>(),
    row<&S::borderColour>(),
    row<&S::textColour>(),
    row<&S::picturePath>(),
    row<&S::font>(measure),

    choiceRow<&S::hourMarks, &HourMarks::format>(text),
    choiceRow<&S::dateMarks, &DateMarks::order>(text),
    row<&S::stackingMarks>(),
    row<&S::internetTime>(text),
    row<&S::saveOnExit>(),
    row<&S::timeZone>(text),

    row<&S::seeThrough>(),
    row<&S::shadow>(),
    row<&S::opacity>(),
    row<&S::clickThrough>(),
    row<&S::caption>(text),
});

// Only the count is checked, not which field each row names.
static_assert(rows.size() == fieldCount<ClockSettings>(),
              "every setting of ClockSettings has its row here, saying which parts it is in");

// Any shared bit counts: width's 3 against Layout (2) gives 2, so it is in; against Text (8) it
// gives 0.
bool isIn(const Row& row, SettingsPart parts) {
    return (row.parts & static_cast<unsigned>(parts)) != 0;
}

} // namespace

// Returns false at the first differing field in parts; when no row is in parts it returns true.
bool sameIn(SettingsPart parts, const ClockSettings& a, const ClockSettings& b) {
    for (const Row& row : rows) {
        if (isIn(row, parts) && !row.same(a, b)) {
            return false;
        }
    }
    return true;
}

// Fields of to outside parts keep their values.
void putBack(SettingsPart parts, ClockSettings& to, const ClockSettings& from) {
    for (const Row& row : rows) {
        if (isIn(row, parts)) {
            row.copy(to, from);
        }
    }
}

} // namespace horvane
