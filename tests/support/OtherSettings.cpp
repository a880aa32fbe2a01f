#include "support/OtherSettings.h"

namespace horvane {

void giveEverySettingAnotherValue(SettingsStore& s, const std::string& picture) {
    s.timeZone = "Asia/Tokyo";
    s.txtClkWidth.setText("120");
    s.txtClkHeight.setText("30");
    s.txtClkXPos.setText("12.5");
    s.txtClkYPos.setText("-3");
    s.txtClkBorder.setText("2");
    s.chkDateDisplay.setValue(1);
    s.chkDateDay.setValue(0);
    s.chkDateMonth.setValue(2);
    s.chkDateYear.setValue(0);
    s.chkTimeDisplay.setValue(0);
    s.chkTimeSeconds.setValue(2);
    s.chkTimeMinutes.setValue(0);
    s.chkTimeHours.setValue(2);
    s.lblDateLS[0].setTag("1");
    s.lblDateLS[1].setTag("x");
    s.lblDateLS[2].setTag("1");
    for (Label& l : s.lblDateLS) {
        SetupControls::showDateLS(l);
    }
    s.chkClkDragging.setValue(0);
    s.chkClkAutoSize.setValue(1);
    s.enableSizeBoxes();
    s.txtBMTTime.setText("5");
    s.lblTextAlign.setAlignment(Alignment::Left);
    SetupControls::showTextAlign(s.lblTextAlign);
    s.lblDTOrder.setTag("3");
    SetupControls::showDTOrder(s.lblDTOrder);
    s.lblBGColor.setBackColour(0x123456);
    s.lblBdrColor.setBackColour(0xFFFFFF);
    s.lblTextColor.setBackColour(1);
    s.imgBGImage.setTag(picture);
    s.lblTextFont.setFont({"Courier New", false, true, 20});
    for (MenuItem* m : {&s.mnu12Hour, &s.mnu24Hour, &s.mnuAlwaysOnTop, &s.mnuAlwaysOnBottom,
                        &s.mnuAltDate, &s.mnuiTime, &s.mnuUSDate, &s.mnuSaveOnExit}) {
        m->setChecked(!m->checked());
    }
}

} // namespace horvane
