#include "setup/SetupControls.h"

#include "base/NumberText.h"
#include "settings/DateTimeOrder.h"
#include "settings/FieldCount.h"

#include <array>
#include <limits>

namespace horvane {

namespace {

const FontSpec smallFonts{"Small Fonts", false, false, 6.75};
const FontSpec sansUnderlined{"MS Sans Serif", false, false, 8.25, true};
const FontSpec copperplate{"Copperplate Gothic Light", false, false, 8.25};
// A hint beside a control: quieter than the captions, still easily read on the dialog's grey.
constexpr Colour hintColour = rgb(0x40, 0x40, 0x40);

void button(Button& b, const char* text, Rect place, const char* tip) {
    b.setCaption(text);
    b.setPlace(place);
    b.tooltip = tip;
}

void check(CheckBox& c, const char* text, Rect place, const char* tip, std::int16_t value) {
    c.setCaption(text);
    c.setPlace(place);
    c.tooltip = tip;
    c.setValue(value);
}

void layoutBox(TextBox& t, double y, int limit, const char* value) {
    t.setPlace({70, y, 31, 15});
    t.setFont(smallFonts);
    t.setAlignment(Alignment::Center);
    t.maxLength = limit;
    t.setText(value);
}

} // namespace

SetupControls::SetupControls() : Form("frmSetup") {
    style = FormStyle::FixedToolDialog;
    innerSize = {341, 324};
    setTitle("settings");
    setBackColour(rgb(0xC0, 0xC0, 0xC0));

    button(cmdClose, "&Close", {11, 5, 56, 16}, "Apply settings and close the Setup dialog");
    cmdClose.isDefault = true;
    button(cmdSave, "&Save", {85, 5, 56, 16}, "Save settings to the current file");
    button(cmdReset, "&Reset", {145, 5, 56, 16}, "Revert to saved settings");
    button(cmdLoad, "&Load", {275, 5, 56, 16}, "Load settings from a file");
    for (Button* b : {&cmdClose, &cmdSave, &cmdReset, &cmdLoad}) {
        add(*b);
    }

    // Layout frame.
    fraLayout.setCaption("Layout");
    fraLayout.setPlace({0, 25, 106, 106});
    fraLayout.tooltip = "Sizing and Positioning are in Pixels";
    add(fraLayout);
    const struct {
        const char* name;
        const char* text;
        double y;
        TextBox* box;
        int limit;
        const char* value;
    } layoutRows[] = {
        {"labelClkWidth", "Clock Width:", 15, &txtClkWidth, 4, "75"},
        {"labelClkHeight", "Clock Height:", 30, &txtClkHeight, 4, "19"},
        {"labelClkXPos", "X Position:", 45, &txtClkXPos, 4, "400"},
        {"labelClkYPos", "Y Position:", 60, &txtClkYPos, 4, "0"},
        {"labelClkBorder", "Clock Border:", 85, &txtClkBorder, 3, "1"},
    };
    for (const auto& row : layoutRows) {
        // Reaches left to the frame's edge: fonts on Linux run wider than the
        // ones this layout was drawn with.
        Label& l = caption(row.name, row.text, {1, row.y + 1, 67, 13}, fraLayout);
        l.setAlignment(Alignment::Right);
        layoutBox(*row.box, row.y, row.limit, row.value);
        row.box->setAccessibleName(captionName(row.text));
        add(*row.box, &fraLayout);
    }
    line(5, 80, 101, 80, fraLayout);

    // Settings frame.
    fraSettings.setCaption("Settings");
    fraSettings.setPlace({110, 25, 231, 106});
    add(fraSettings);
    check(chkDateDisplay, "Date Display", {5, 15, 82, 13}, "Enable/Disable Date Display",
          CheckState::unchecked);
    chkDateDisplay.setFont(sansUnderlined);
    check(chkDateDay, "Day", {5, 30, 46, 13}, "Day Display is always Enabled", CheckState::checked);
    chkDateDay.setEnabled(false);
    check(chkDateMonth, "Month", {5, 45, 51, 13}, "Month Display is always Enabled",
          CheckState::checked);
    chkDateMonth.setEnabled(false);
    check(chkDateYear, "Year", {5, 60, 46, 13}, "Enable/Disable Year Display", CheckState::checked);
    check(chkTimeDisplay, "Time Display", {110, 15, 83, 13}, "Enabled/Disable Time Display",
          CheckState::checked);
    chkTimeDisplay.setFont(sansUnderlined);
    check(chkTimeSeconds, "Seconds", {110, 30, 66, 13}, "Enable/Disable Second Display",
          CheckState::checked);
    check(chkTimeMinutes, "Minutes", {110, 45, 61, 13}, "Enable/Disable Minute Display",
          CheckState::checked);
    check(chkTimeHours, "Hours", {176, 45, 49, 13}, "Enable/Disable Hour Display",
          CheckState::checked);
    check(chkClkDragging, "Clock is Moveable", {110, 70, 111, 13}, "Enabled/Disable Mouse dragging",
          CheckState::checked);
    chkClkDragging.boxOnRight = true;
    check(chkClkAutoSize, "AutoSize Clock", {125, 86, 96, 13},
          "Enabled/Disable AutoSizing of Clock Display", CheckState::unchecked);
    chkClkAutoSize.boxOnRight = true;
    // Tab goes through the controls as they are added: the left column, each date part with its
    // length beside it, then the right column.
    add(chkDateDisplay, &fraSettings);
    const std::array<CheckBox*, 3> dateParts{&chkDateDay, &chkDateMonth, &chkDateYear};
    for (std::size_t i = 0; i < dateParts.size(); ++i) {
        Label& l = lblDateLS[i];
        l.setPlace({57, 30.0 + 15 * static_cast<double>(i), 44, 14});
        l.setFont(copperplate);
        l.setAlignment(Alignment::Center);
        l.border = BorderStyle::Single;
        l.setTag("0");
        // Read with the length it shows: "Day: SHORT".
        l.setAccessibleName(dateParts[i]->caption());
        showDateLS(l);
        add(*dateParts[i], &fraSettings);
        add(l, &fraSettings);
    }
    const char* bmtTip = "Set the Number of Hours off of the BMT Line";
    Label& bmtCaption = caption("labelBMTTime", "BMT Time:", {12, 86, 52, 13}, fraSettings);
    bmtCaption.tooltip = bmtTip;
    txtBMTTime.setAccessibleName(captionName(bmtCaption.caption()));
    txtBMTTime.setPlace({66, 85, 26, 15});
    txtBMTTime.tooltip = bmtTip;
    txtBMTTime.setAlignment(Alignment::Center);
    txtBMTTime.setFont(smallFonts);
    txtBMTTime.maxLength = 3;
    // Empty until the user types an offset: Internet time then follows the clock's zone.
    txtBMTTime.placeholder = "auto";
    add(txtBMTTime, &fraSettings);
    for (CheckBox* c : {&chkTimeDisplay, &chkTimeSeconds, &chkTimeMinutes, &chkTimeHours,
                        &chkClkDragging, &chkClkAutoSize}) {
        add(*c, &fraSettings);
    }
    line(105, 12, 105, 102, fraSettings);
    line(111, 64, 224, 64, fraSettings);
    line(5, 80, 101, 80, fraSettings);

    // Cosmetics frame.
    fraCosmetics.setCaption("Cosmetics");
    fraCosmetics.setPlace({0, 131, 341, 193});
    add(fraCosmetics);
    Label& alignCaption =
        caption("labelTextAlign", "Text Alignment", {14, 13, 86, 13}, fraCosmetics);
    alignCaption.setAlignment(Alignment::Center);
    // The labels that are buttons for a setting are read as the setting with the value they show.
    lblTextAlign.setAccessibleName(captionName(alignCaption.caption()));
    lblTextAlign.setPlace({14, 26, 86, 16});
    lblTextAlign.tooltip = "Click to toggle: Left, Center, Right";
    lblTextAlign.setAlignment(Alignment::Center);
    showTextAlign(lblTextAlign);
    Label& orderCaption =
        caption("labelDTOrder", "Date/Time Order", {14, 43, 88, 13}, fraCosmetics);
    orderCaption.setAlignment(Alignment::Center);
    lblDTOrder.setAccessibleName(captionName(orderCaption.caption()));
    lblDTOrder.setPlace({15, 56, 86, 27});
    lblDTOrder.tooltip = "Click to toggle positioning of Date and Time display order.";
    lblDTOrder.setAlignment(Alignment::Center);
    lblDTOrder.setTag(tagOf(DateTimeOrder::DateThenTime));
    showDTOrder(lblDTOrder);
    lblTextFont.setPlace({4, 150, 334, 39});
    lblTextFont.tooltip = "Click to change Font Style";
    lblTextFont.setAlignment(Alignment::Center);
    lblTextFont.setCaption("Date & Time Font Style");
    lblTextFont.setFont({"MS Serif", true, false, 12});
    for (Label* l : {&lblTextAlign, &lblDTOrder, &lblTextFont}) {
        l->setBackColour(longColour);
        l->border = BorderStyle::Single;
    }
    add(lblTextAlign, &fraCosmetics);
    add(lblDTOrder, &fraCosmetics);
    caption("labelColors", "Colors", {5, 85, 40, 13}, fraCosmetics);
    line(5, 99, 111, 99, fraCosmetics);
    const struct {
        const char* name;
        const char* text;
        double x;
        double y;
        Label* swatch;
        const char* tip;
        Colour colour;
    } swatches[] = {
        {"labelBGColor", "Background:", 5, 102, &lblBGColor, "Click to change Background Color", 0},
        {"labelBdrColor", "Border:", 32, 117, &lblBdrColor, "Click to change Border Color",
         0x004E3E2E},
        {"labelTextColor", "Text:", 42, 132, &lblTextColor, "Click to change Text Color",
         0x00816850},
    };
    for (const auto& s : swatches) {
        const Label& swatchCaption =
            caption(s.name, s.text, {s.x, s.y, 70 - s.x, 13}, fraCosmetics);
        // A swatch shows no text: it is read by its caption under the heading "Colors".
        s.swatch->setAccessibleName(captionName(swatchCaption.caption()) + " Color");
        s.swatch->setPlace({70, s.y, 36, 13});
        s.swatch->tooltip = s.tip;
        s.swatch->border = BorderStyle::Single;
        s.swatch->setBackColour(s.colour);
        add(*s.swatch, &fraCosmetics);
    }
    line(117, 13, 117, 145, fraCosmetics);
    Label& imageCaption =
        caption("labelBGImage", "Background Image:", {125, 15, 110, 13}, fraCosmetics);
    imageCaption.setFont(sansUnderlined);
    // Wider to the left than the layout was drawn: its caption takes the dialog's text size here.
    button(cmdClearBG, "Clear &Background", {240, 11, 96, 17}, "");
    cmdClearBG.setFont(smallFonts);
    add(cmdClearBG, &fraCosmetics);
    imgBGImage.setPlace({125, 30, 211, 100});
    imgBGImage.tooltip = "Click to select Image";
    imgBGImage.border = BorderStyle::Single;
    imgBGImage.setAccessibleName(captionName(imageCaption.caption()));
    add(imgBGImage, &fraCosmetics);
    txtImageX.setAccessibleName(captionName(
        caption("labelImageX", "Image Width:", {131, 132, 64, 13}, fraCosmetics).caption()));
    txtImageY.setAccessibleName(captionName(
        caption("labelImageY", "Image Height:", {235, 132, 67, 13}, fraCosmetics).caption()));
    for (TextBox* t : {&txtImageX, &txtImageY}) {
        t->readOnly = true;
        t->setPlace({t == &txtImageX ? 196.0 : 303.0, 132, 27, 14});
        add(*t, &fraCosmetics);
    }
    // The font's bar runs along the frame's foot, below both columns: Tab reaches it last.
    add(lblTextFont, &fraCosmetics);
    line(5, 147, 111, 147, fraCosmetics);
    line(127, 147, 336, 147, fraCosmetics);

    // Window frame: below the others, which keep their places, and the dialog grows by its
    // height. Its rows read as the settings go: the window's look, its clicks, its caption.
    const double windowTop = fraCosmetics.place().top + fraCosmetics.place().height;
    fraWindow.setCaption("Window");
    fraWindow.setPlace({0, windowTop, 341, 76});
    innerSize.height = windowTop + fraWindow.place().height;
    add(fraWindow);
    check(chkSeeThrough, "See-&through", {5, 15, 90, 13},
          "Draw neither background nor border: the text stands on the desktop",
          CheckState::unchecked);
    check(chkShadow, "S&hadow", {100, 15, 70, 13},
          "Outline the text so that it reads on any desktop picture", CheckState::unchecked);
    add(chkSeeThrough, &fraWindow);
    add(chkShadow, &fraWindow);
    const char* opacityTip = "Opacity of the whole clock, from 10 to 100 percent";
    Label& opacityCaption = caption("labelOpacity", "Opacity:", {190, 16, 55, 13}, fraWindow);
    opacityCaption.setAlignment(Alignment::Right);
    opacityCaption.tooltip = opacityTip;
    txtOpacity.setPlace({248, 15, 31, 15});
    txtOpacity.setFont(smallFonts);
    txtOpacity.setAlignment(Alignment::Center);
    txtOpacity.maxLength = 3;
    txtOpacity.setText("100");
    txtOpacity.tooltip = opacityTip;
    // A screen reader reads a box by a name of its own, not by the caption beside it.
    txtOpacity.setAccessibleName("Opacity in percent");
    add(txtOpacity, &fraWindow);
    caption("labelOpacityPercent", "%", {282, 16, 14, 13}, fraWindow).tooltip = opacityTip;
    check(chkClickThrough, "Cl&ick-through", {5, 33, 90, 13},
          "Let every click through to the window under the clock", CheckState::unchecked);
    add(chkClickThrough, &fraWindow);
    // A clock that takes no clicks has no menu: the way back is said where the way out is.
    Label& back = caption("labelClickThroughBack", "Way back: horvane --settings, or the tray icon",
                          {100, 33, 236, 13}, fraWindow);
    back.setForeColour(hintColour);
    line(5, 51, 336, 51, fraWindow);
    const char* captionTip = "Shown before the date and time, at most 64 characters";
    caption("labelCaption", "Caption:", {5, 57, 50, 13}, fraWindow).tooltip = captionTip;
    txtCaption.setPlace({58, 56, 278, 15});
    txtCaption.maxLength = static_cast<int>(maxCaptionLength);
    txtCaption.tooltip = captionTip;
    txtCaption.setAccessibleName("Caption");
    add(txtCaption, &fraWindow);
}

void SetupControls::showDateLS(Label& label) {
    const bool isLong = label.tag() == "1";
    label.setCaption(isLong ? "LONG" : "SHORT");
    label.setBackColour(isLong ? longColour : shortColour);
}

void SetupControls::showTextAlign(Label& label) {
    switch (label.alignment()) {
    case Alignment::Left:
        label.setCaption("Left");
        break;
    case Alignment::Right:
        label.setCaption("Right");
        break;
    case Alignment::Center:
        label.setCaption("Center");
        break;
    }
}

void SetupControls::showDTOrder(Label& label) {
    if (const auto order = dateTimeOrderOf(label.tag())) {
        label.setCaption(arrangeDateTime(*order, "Date", "Time", "     "));
    }
}

void SetupControls::enableSizeBoxes() {
    const bool editable = chkClkAutoSize.value() != CheckState::checked;
    txtClkWidth.setEnabled(editable);
    txtClkHeight.setEnabled(editable);
}

Label& SetupControls::caption(const char* name, const char* text, Rect place, Control& frame) {
    auto label = std::make_unique<Label>(name);
    label->setCaption(text);
    label->setPlace(place);
    Label& ref = *label;
    add(ref, &frame);
    m_decor.push_back(std::move(label));
    return ref;
}

void SetupControls::line(double x1, double y1, double x2, double y2, Control& frame) {
    auto l = std::make_unique<Line>("Line" + std::to_string(m_decor.size()));
    l->setPlace({x1, y1, x2 - x1, y2 - y1});
    l->setForeColour(0);
    add(*l, &frame);
    m_decor.push_back(std::move(l));
}

} // namespace horvane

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

void SetupControls::showSettings(const ClockSettings& s) {
    for (const Binding& binding : bindings) {
        binding.show(*this, s);
    }
}

ClockSettings SetupControls::shownSettings() const {
    ClockSettings s;
    for (const Binding& binding : bindings) {
        binding.read(*this, s);
    }
    return s;
}

} // namespace horvane
