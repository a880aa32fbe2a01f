/*
 * Builds the setup form from the setupForm rows, then shows default ClockSettings so every control
 * starts from a known value. showSettings and shownSettings pass through the binding table in
 * SetupBinding, and the static display helpers turn a label's tag or alignment into its caption
 * and colour.
 */
#include "setup/SetupControls.h"

#include "settings/DateTimeOrder.h"
#include "setup/SetupBinding.h"
#include "setup/SetupForm.h"

namespace horvane {

SetupControls::SetupControls() : Form("frmSetup") {
    style = FormStyle::FixedToolDialog;
    // The window frame's foot.
    innerSize = {341, 400};
    setTitle("settings");
    setBackColour(rgb(0xC0, 0xC0, 0xC0));
    addRows(setupForm());
    showSettings(ClockSettings{});
}

void SetupControls::showSettings(const ClockSettings& settings) {
    showInControls(*this, settings);
}

ClockSettings SetupControls::shownSettings() const {
    return readFromControls(*this);
}

void SetupControls::showDateLS(Label& label) {
    // Only the tag "1" reads as LONG; "0", an empty tag or any other text shows SHORT.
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
    // Only the checked state locks the boxes; every other state leaves width and height editable.
    const bool editable = chkClkAutoSize.value() != CheckState::checked;
    txtClkWidth.setEnabled(editable);
    txtClkHeight.setEnabled(editable);
}

} // namespace horvane
