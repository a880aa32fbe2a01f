#include "setup/frmSetup.h"

#include "platform/Platform.h"
#include "settings/SettingsFile.h"

namespace horvane {

frmSetup::frmSetup(Program& program) : m_program(program) {
    cmdClose.onClick = [this] { cmdCloseClick(); };
    chkClkAutoSize.onClick = [this] { chkClkAutoSizeClick(); };
    lblTextAlign.onClick = [this] { lblTextAlignClick(); };
    lblDTOrder.onClick = [this] { lblDTOrderClick(); };
    for (int i = 0; i < 3; ++i) {
        lblDateLS[i].onClick = [this, i] { lblDateLSClick(i); };
    }
    program.setup = this;
}

void frmSetup::load() {
    const ClockModule& c = m_program.clock;
    setTitle("Horvane " + c.appVersion + " - Setup and Options - (" + c.iniFile + ")");
    SettingsFile::reset(m_program);
}

void frmSetup::unload() {
    SettingsFile::unload(m_program);
}

void frmSetup::cmdCloseClick() { m_program.platform.hideWindow(*this); }

void frmSetup::chkClkAutoSizeClick() { enableSizeBoxes(); }

void frmSetup::lblTextAlignClick() {
    switch (lblTextAlign.alignment()) {
    case Alignment::Left:
        lblTextAlign.setAlignment(Alignment::Right);
        break;
    case Alignment::Right:
        lblTextAlign.setAlignment(Alignment::Center);
        break;
    case Alignment::Center:
        lblTextAlign.setAlignment(Alignment::Left);
        break;
    }
    showTextAlign(lblTextAlign);
}

void frmSetup::lblDateLSClick(int index) {
    Label& label = lblDateLS.at(static_cast<std::size_t>(index));
    label.setTag(label.tag() == "0" ? "1" : "0");
    showDateLS(label);
}

void frmSetup::lblDTOrderClick() {
    static const char* const next[] = {"1", "2", "3", "0"};
    const std::string& tag = lblDTOrder.tag();
    if (tag.size() != 1 || tag[0] < '0' || tag[0] > '3') {
        return;
    }
    lblDTOrder.setTag(next[tag[0] - '0']);
    showDTOrder(lblDTOrder);
}

} // namespace horvane
