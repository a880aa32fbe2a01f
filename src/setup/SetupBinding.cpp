#include "setup/SetupBinding.h"

#include "base/NumberText.h"
#include "settings/DateTimeOrder.h"
#include "settings/FieldCount.h"
#include "setup/SetupControls.h"

#include <array>
#include <limits>

namespace horvane {

namespace {

std::int16_t markOf(bool on) {
    return on ? CheckState::checked : CheckState::unchecked;
}

bool isChecked(const CheckBox& box) {
    return box.value() == CheckState::checked;
}

using S = ClockSettings;
using C = SetupControls;

// One setting in the dialog: how its controls show a value, with what follows from it on screen,
// and how they read it back.
struct Binding {
    void (*show)(C&, const S&);
    void (*read)(const C&, S&);
};

// A layout box shows its number; one that holds no number reads as NaN, which the checks refuse.
template <double S::*field, TextBox C::*box> constexpr Binding layoutBox() {
    return {[](C& c, const S& s) { (c.*box).setText(numberText(s.*field)); },
            [](const C& c, S& s) { s.*field = leadingNumberOrNaN((c.*box).text()); }};
}

template <typename Mark, Mark S::*field, CheckBox C::*box> constexpr Binding markBox() {
    return {[](C& c, const S& s) { (c.*box).setValue((s.*field).value()); },
            [](const C& c, S& s) { s.*field = Mark::ofValue((c.*box).value()); }};
}

template <bool S::*field, CheckBox C::*box> constexpr Binding switchBox() {
    return {[](C& c, const S& s) { (c.*box).setValue(markOf(s.*field)); },
            [](const C& c, S& s) { s.*field = isChecked(c.*box); }};
}

// A SHORT/LONG toggle, its tag "1" for long.
template <bool S::*field, std::size_t index> constexpr Binding lengthLabel() {
    return {[](C& c, const S& s) {
                Label& label = c.lblDateLS[index];
                label.setTag(s.*field ? "1" : "0");
                C::showDateLS(label);
            },
            [](const C& c, S& s) { s.*field = c.lblDateLS[index].tag() == "1"; }};
}

template <Colour S::*field, Label C::*swatch> constexpr Binding colourSwatch() {
    return {[](C& c, const S& s) { (c.*swatch).setBackColour(s.*field); },
            [](const C& c, S& s) { s.*field = (c.*swatch).backColour(); }};
}

// A setting the dialog does not show (the menu chooses it): carried as it was shown.
template <auto field> constexpr Binding carried() {
    return {[](C& c, const S& s) { c.carried.*field = s.*field; },
            [](const C& c, S& s) { s.*field = c.carried.*field; }};
}

// Every setting of ClockSettings, in its order; the build holds the table to the fields.
constexpr auto bindings = std::to_array<Binding>({
    layoutBox<&S::width, &C::txtClkWidth>(),
    layoutBox<&S::height, &C::txtClkHeight>(),
    layoutBox<&S::left, &C::txtClkXPos>(),
    layoutBox<&S::top, &C::txtClkYPos>(),
    layoutBox<&S::border, &C::txtClkBorder>(),

    markBox<SwitchMark, &S::dateShown, &C::chkDateDisplay>(),
    markBox<SwitchMark, &S::timeShown, &C::chkTimeDisplay>(),
    markBox<PieceMark, &S::dayShown, &C::chkDateDay>(),
    markBox<PieceMark, &S::monthShown, &C::chkDateMonth>(),
    markBox<PieceMark, &S::yearShown, &C::chkDateYear>(),
    markBox<PieceMark, &S::secondsShown, &C::chkTimeSeconds>(),
    markBox<PieceMark, &S::minutesShown, &C::chkTimeMinutes>(),
    markBox<PieceMark, &S::hoursShown, &C::chkTimeHours>(),
    lengthLabel<&S::longWeekday, 0>(),
    lengthLabel<&S::longMonth, 1>(),
    lengthLabel<&S::longYear, 2>(),
    markBox<SwitchMark, &S::draggable, &C::chkClkDragging>(),
    {[](C& c, const S& s) {
         c.chkClkAutoSize.setValue(s.autoSize.value());
         c.enableSizeBoxes();
     },
     [](const C& c, S& s) { s.autoSize = SwitchMark::ofValue(c.chkClkAutoSize.value()); }},
    // Blank for an automatic offset.
    {[](C& c, const S& s) {
         c.txtBMTTime.setText(s.bmtOffset ? numberText(*s.bmtOffset) : std::string());
     },
     [](const C& c, S& s) {
         if (c.txtBMTTime.text().find_first_not_of(" \t") == std::string::npos) {
             s.bmtOffset.reset();
         } else {
             s.bmtOffset = leadingNumberOrNaN(c.txtBMTTime.text());
         }
     }},

    {[](C& c, const S& s) {
         c.lblTextAlign.setAlignment(s.alignment);
         C::showTextAlign(c.lblTextAlign);
     },
     [](const C& c, S& s) { s.alignment = c.lblTextAlign.alignment(); }},
    {[](C& c, const S& s) {
         c.lblDTOrder.setTag(tagOf(s.dateTimeOrder));
         C::showDTOrder(c.lblDTOrder);
     },
     [](const C& c, S& s) {
         s.dateTimeOrder = dateTimeOrderOf(c.lblDTOrder.tag()).value_or(s.dateTimeOrder);
     }},
    colourSwatch<&S::backColour, &C::lblBGColor>(),
    colourSwatch<&S::borderColour, &C::lblBdrColor>(),
    colourSwatch<&S::textColour, &C::lblTextColor>(),
    {[](C& c, const S& s) { c.imgBGImage.setTag(s.picturePath); },
     [](const C& c, S& s) { s.picturePath = c.imgBGImage.tag(); }},
    // Only name, bold, italic and size are the setting's; the sample keeps the rest.
    {[](C& c, const S& s) {
         FontSpec font = c.lblTextFont.font();
         font.name = s.font.name;
         font.bold = s.font.bold;
         font.italic = s.font.italic;
         font.size = s.font.size;
         c.lblTextFont.setFont(font);
     },
     [](const C& c, S& s) {
         const FontSpec& font = c.lblTextFont.font();
         s.font = {font.name, font.bold, font.italic, font.size};
     }},

    carried<&S::hourMarks>(),
    carried<&S::dateMarks>(),
    carried<&S::stackingMarks>(),
    carried<&S::internetTime>(),
    carried<&S::saveOnExit>(),
    carried<&S::timeZone>(),

    switchBox<&S::seeThrough, &C::chkSeeThrough>(),
    switchBox<&S::shadow, &C::chkShadow>(),
    // A box without a number reads as 0, which the checks refuse like any other value out of
    // range; fractions round half to even, as the file's are.
    {[](C& c, const S& s) { c.txtOpacity.setText(numberText(s.opacity)); },
     [](const C& c, S& s) {
         long long opacity = 0;
         s.opacity =
             toWholeNumber(leadingNumber(c.txtOpacity.text()), std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max(), opacity)
                 ? static_cast<int>(opacity)
                 : 0;
     }},
    switchBox<&S::clickThrough, &C::chkClickThrough>(),
    {[](C& c, const S& s) { c.txtCaption.setText(s.caption); },
     [](const C& c, S& s) { s.caption = c.txtCaption.text(); }},
});

static_assert(bindings.size() == fieldCount<ClockSettings>(),
              "every setting of ClockSettings shows in the dialog and reads back from it here");

} // namespace

void showInControls(SetupControls& controls, const ClockSettings& settings) {
    for (const Binding& binding : bindings) {
        binding.show(controls, settings);
    }
}

ClockSettings readFromControls(const SetupControls& controls) {
    ClockSettings settings;
    for (const Binding& binding : bindings) {
        binding.read(controls, settings);
    }
    return settings;
}

} // namespace horvane
