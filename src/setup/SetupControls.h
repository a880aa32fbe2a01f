#pragma once

#include "form/Control.h"
#include "form/Form.h"
#include "settings/ClockSettings.h"

#include <array>

namespace horvane {

// The setup dialog's controls: every control that shows a setting, laid out with the dialog's
// fixed captions and lines as the table in SetupForm draws them, at the settings' defaults, and
// the displays that follow from a setting. It has no behaviour of its own; SetupDialog adds the
// handlers.
class SetupControls : public Form {
public:
    SetupControls();

    // Buttons.
    Button cmdClose{"cmdClose"};
    Button cmdSave{"cmdSave"};
    Button cmdReset{"cmdReset"};
    Button cmdLoad{"cmdLoad"};

    // Layout.
    Frame fraLayout{"fraLayout"};
    TextBox txtClkWidth{"txtClkWidth"};
    TextBox txtClkHeight{"txtClkHeight"};
    TextBox txtClkXPos{"txtClkXPos"};
    TextBox txtClkYPos{"txtClkYPos"};
    TextBox txtClkBorder{"txtClkBorder"};

    // Settings.
    Frame fraSettings{"fraSettings"};
    CheckBox chkDateDisplay{"chkDateDisplay"};
    CheckBox chkDateDay{"chkDateDay"};
    CheckBox chkDateMonth{"chkDateMonth"};
    CheckBox chkDateYear{"chkDateYear"};
    CheckBox chkTimeDisplay{"chkTimeDisplay"};
    CheckBox chkTimeSeconds{"chkTimeSeconds"};
    CheckBox chkTimeMinutes{"chkTimeMinutes"};
    CheckBox chkTimeHours{"chkTimeHours"};
    std::array<Label, 3> lblDateLS{Label{"lblDateLS0"}, Label{"lblDateLS1"}, Label{"lblDateLS2"}};
    CheckBox chkClkDragging{"chkClkDragging"};
    CheckBox chkClkAutoSize{"chkClkAutoSize"};
    TextBox txtBMTTime{"txtBMTTime"};

    // Cosmetics.
    Frame fraCosmetics{"fraCosmetics"};
    Label lblTextAlign{"lblTextAlign"};
    Label lblDTOrder{"lblDTOrder"};
    Label lblBGColor{"lblBGColor"};
    Label lblBdrColor{"lblBdrColor"};
    Label lblTextColor{"lblTextColor"};
    Button cmdClearBG{"cmdClearBG"};
    Image imgBGImage{"imgBGImage"};
    TextBox txtImageX{"txtImageX"};
    TextBox txtImageY{"txtImageY"};
    Label lblTextFont{"lblTextFont"};

    // Window.
    Frame fraWindow{"fraWindow"};
    CheckBox chkSeeThrough{"chkSeeThrough"};
    CheckBox chkShadow{"chkShadow"};
    TextBox txtOpacity{"txtOpacity"};
    CheckBox chkClickThrough{"chkClickThrough"};
    TextBox txtCaption{"txtCaption"};

    // The settings the dialog carries without showing them (the popup menu's choices, the time
    // zone), as it was last shown them, so that it hands them back as they were.
    ClockSettings carried;

    // Shows settings in the controls, with the captions and colours that follow from them. The
    // picture box only names its file: loading the picture is the dialog's.
    void showSettings(const ClockSettings& settings);
    // The settings the controls show; a layout, BMT or opacity box reads as its leading number,
    // and one that holds no number as NaN (0 for the opacity), which the dialog refuses.
    ClockSettings shownSettings() const;

    // The derived displays, applied wherever their setting changes.
    static void showDateLS(Label& label);    // caption and colour from the tag
    static void showTextAlign(Label& label); // caption from the alignment
    static void showDTOrder(Label& label);   // caption from the tag; unknown tags keep it
    void enableSizeBoxes();                  // width and height editable unless AutoSize is 1
};

// Colours of the SHORT/LONG toggles.
constexpr Colour longColour = rgb(0x80, 0x80, 0x80);
constexpr Colour shortColour = rgb(0xE0, 0xE0, 0xE0);

} // namespace horvane
